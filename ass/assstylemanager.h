#pragma once
// The process-wide library of ASS style templates: one ASS file per template in the
// "ass_style" folder of the data root, listed in order by an index file.

#include "document/subctx.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AssStyleManager : public QObject
{
    Q_OBJECT

public:
    // Loads the library from `folder`; instance() uses templateFolder().
    explicit AssStyleManager(const QString& folder);

    static AssStyleManager* instance();

    static QString templateFolder();
    static QString templatePath(const QString& name);
    static const QStringList& builtinTemplateNames();
    // A name must be usable as a file name of its own inside the folder, other than the index,
    // and as one line of the index.
    static bool isValidTemplateName(const QString& name);
    // Every place that takes a name refuses these with the message: a line break would split
    // the name's index line in two at the next start.
    static bool holdsControlCharacter(const QString& name);
    static QString controlCharacterMessage();
    // The name a style is shown by: the two built-in two-language styles keep their stored
    // name in files and read in the interface's language where shown; any other is as stored.
    static QString shownStyleName(const QString& stored);

    QStringList templateNames() const;
    bool templateData(const QString& name, SubCtx::SubtitleData& out) const;

    // Each returns false when the name is refused or a file could not be written; the list in
    // memory keeps the change either way.
    bool addTemplate(const QString& name, const SubCtx::SubtitleData& document);
    bool updateTemplate(const QString& name, const SubCtx::SubtitleData& document);
    bool removeTemplate(const QString& name);
    bool resetBuiltinTemplates();

    static void loadTemplateFile(const QString& path, SubCtx::SubtitleData& data);
    // A template as ASS text, the same in its file and in an export.
    static QString templateText(const SubCtx::SubtitleData& document);

signals:
    void styleUpdated();

private:
    struct Template {
        QString name;
        SubCtx::SubtitleData document;
    };

    void load();
    bool saveTemplateFile(const QString& name, const SubCtx::SubtitleData& document) const;
    bool saveIndex() const;
    bool upgradeTemplates(const QString& version);
    QString filePath(const QString& name) const;
    int indexOf(const QString& name) const;

    QString m_folder;
    QList<Template> m_templates;
};
