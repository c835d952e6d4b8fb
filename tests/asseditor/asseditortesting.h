/*
 * Builds small ASS documents in memory and opens the line editor on them, so that tests can drive
 * its widgets and look at the resulting model. The free functions make the lines, styles and
 * document that EditorFixture loads into its model before attaching the editor. A test then opens
 * a row, finds widgets by name and, if it wants edits stored, connects the editor to the model.
 * The language settings are global and outlive a fixture.
 */
#pragma once
// A line editor over a table model of an ASS document, and a stand-in for the edit page that
// writes the editor's changes straight into the model.

#include "Frames/asseditor/assshowdialog.h"
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <memory>

namespace asseditortesting {

inline SubCtx::SubtitleDialog line(int start, int end, const QString& translation,
                                   const QString& original, int torder = 1)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.torder = torder;
    dialog.ext.translation = translation;
    dialog.ext.original = original;
    // Field values are strings, numbers included. The style named here has to exist in the
    // document, and document() supplies it.
    dialog.assFields = {{QStringLiteral("Style"), QStringLiteral("Default")},
                        {QStringLiteral("Layer"), QStringLiteral("0")},
                        {QStringLiteral("MarginL"), QStringLiteral("0")},
                        {QStringLiteral("MarginR"), QStringLiteral("0")},
                        {QStringLiteral("MarginV"), QStringLiteral("0")},
                        {QStringLiteral("Effect"), QString()}};
    return dialog;
}

inline SubCtx::SubtitleStyle style(const QString& name, int marginV)
{
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("Fontname"), QStringLiteral("Arial")},
            {QStringLiteral("Fontsize"), QStringLiteral("48")},
            {QStringLiteral("MarginL"), QStringLiteral("10")},
            {QStringLiteral("MarginR"), QStringLiteral("10")},
            {QStringLiteral("MarginV"), QString::number(marginV)}};
}

inline SubCtx::SubtitleData document(const QList<SubCtx::SubtitleDialog>& lines, int playResX = 1920,
                                     int playResY = 1080)
{
    SubCtx::SubtitleData data;
    data.subType = 1;
    data.scriptInfo = {{QStringLiteral("PlayResX"), playResX},
                       {QStringLiteral("PlayResY"), playResY}};
    // The two styles differ in name and MarginV, 20 against 30, so a test can tell which one a
    // value came from.
    data.styles = {style(QStringLiteral("Default"), 20), style(QStringLiteral("Top"), 30)};
    data.primaryPart.dialogs = lines;
    return data;
}

// The first setPosition moves anchor and cursor together, the second only the cursor: 2 and 5
// select the characters at 2, 3 and 4. textCursor() returns a copy, so the box changes only at
// setTextCursor.
inline void select(QTextEdit* box, int start, int end)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
}

// Writes through a reference into the shared settings, so the values stay for later tests until
// something sets them again.
inline void setLanguages(int translationLanguage, bool translationFirst)
{
    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    languages.originalLanguage = 0;
    languages.translationLanguage = translationLanguage;
    languages.translationLineFirst = translationFirst;
}

struct EditorFixture {
    // Declared before the editor so that it is destroyed after it; the editor holds a pointer to
    // this model.
    SubtitleTableModel model;
    std::unique_ptr<AssShowDialog> editor;

    explicit EditorFixture(const QList<SubCtx::SubtitleDialog>& lines, int playResX = 1920,
                           int playResY = 1080)
    {
        model.load(document(lines, playResX, playResY));
        editor.reset(new AssShowDialog);
        editor->setModel(&model);
    }

    // What the page does with the editor's changes, minus the undo stack.
    void applyLikePage()
    {
        // Each call adds another connection, so calling this twice would update the model twice
        // per change. The line arrives by value, which lets the handler put the two texts into it
        // before storing it.
        QObject::connect(editor.get(), &AssShowDialog::modifyCurrentRow, &model,
                         [this](int row, const QString& translation, const QString& original,
                                SubCtx::SubtitleDialog line) {
                             line.ext.translation = translation;
                             line.ext.original = original;
                             model.updateDialog(row, line);
                         });
    }

    void open(int row)
    {
        editor->show();
        editor->setCurrentRow(row);
    }

    // Searches all descendants by object name and type. A miss ends the test program through
    // qFatal, so callers need no null check.
    template <typename T>
    T* child(const char* name) const
    {
        T* found = editor->findChild<T*>(QLatin1String(name));
        if (!found)
            qFatal("no child %s", name);
        return found;
    }
};

} // namespace asseditortesting
