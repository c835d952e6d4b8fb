#pragma once
// What every fuzz target shares: one application with a data root of its own, inputs as text or
// files, and the check that two reads of the same content agree. A broken check calls abort(),
// which libFuzzer and the replay driver both report as a failure.

#include "widgets/common_boxes.h"
#include "core/common_files.h"
#include "core/common_paths.h"
#include "document/subctx.h"
#include "formats/subtitleparserbase.h"
#include "core/translationproperty.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace FuzzSupport {

// A single-language pair, so lines are never split by language and a difference between two
// reads is the format's own.
inline const TranslationProperty kSingleLanguage{0, -1, true, false};
// The program's default pair: two-language lines are split into original and translation, and
// both are written.
inline const TranslationProperty kEnglishChinese{0, 16, true, false};

// Messages of the code under test would slow every run; only the fatal ones are let through.
inline void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

// Made on the first input and kept for the whole run: the application (never destroyed, as
// objects of the code under test outlive any point where it could go), a data root removed at
// exit unless the caller gave one, and message boxes answered without a window.
inline void ensureApplication()
{
    static QApplication* application = nullptr;
    if (application)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ZORVU_DATA_ROOT")) {
        static QTemporaryDir root;
        qputenv("ZORVU_DATA_ROOT", root.path().toUtf8());
    }
    qInstallMessageHandler(quietMessages);
    static int argc = 1;
    static char name[] = "zorvue-fuzz";
    static char* argv[] = {name, nullptr};
    application = new QApplication(argc, argv);
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return -1; });
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), int(size));
}

inline QString text(const uint8_t* data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
}

// Makes the folder when needed; a file that cannot be written ends the run.
inline void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!Common::writeFile(path, content))
        abort();
}

// A file of the given name in the data root's "temp" folder holding the bytes.
inline QString fileWith(const QString& name, const QByteArray& content)
{
    const QString path = Common::tempPath() + '/' + name;
    writeFile(path, content);
    return path;
}

// Control characters (the zero character would end the report) shown as escapes.
inline QString printable(const QString& line)
{
    QString shown;
    for (const QChar c : line)
        shown += c.unicode() < 0x20 ? QString::asprintf("\\x%02x", c.unicode()) : QString(c);
    return shown;
}

// The lines around the first difference of the two texts, each marked with its side.
inline QString firstDifference(const QString& first, const QString& second)
{
    constexpr int kContext = 4;
    const QStringList a = first.split('\n');
    const QStringList b = second.split('\n');
    int at = 0;
    while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
        ++at;
    QString shown;
    for (int i = qMax(0, at - kContext); i < at; ++i)
        shown += "  " + printable(a.at(i)) + '\n';
    for (int i = at; i < qMin(a.size(), at + kContext); ++i)
        shown += "- " + printable(a.at(i)) + '\n';
    for (int i = at; i < qMin(b.size(), at + kContext); ++i)
        shown += "+ " + printable(b.at(i)) + '\n';
    return shown;
}

[[noreturn]] inline void fail(const char* what, const QString& first, const QString& second)
{
    fprintf(stderr, "BROKEN PROPERTY: %s\n%s", what,
            qPrintable(firstDifference(first, second).left(4000)));
    abort();
}

inline void expectSame(const QString& first, const QString& second, const char* what)
{
    if (first != second)
        fail(what, first, second);
}

inline QJsonArray stylesJson(const QList<SubCtx::SubtitleStyle>& styles)
{
    QJsonArray list;
    for (const SubCtx::SubtitleStyle& style : styles)
        list.append(QJsonObject::fromVariantMap(style));
    return list;
}

inline QJsonObject lineJson(const SubCtx::SubtitleDialog& line)
{
    QJsonArray tags;
    for (const auto& tag : line.tags)
        tags.append(QJsonArray{tag.first, tag.second});
    return QJsonObject{{"start", line.start},
                       {"end", line.end},
                       {"original", line.ext.original},
                       {"translation", line.ext.translation},
                       {"assFields", QJsonObject::fromVariantMap(line.assFields)},
                       {"tags", tags},
                       {"character", line.character},
                       {"vertical", line.vertical}};
}

inline QJsonArray linesJson(const QList<SubCtx::SubtitleDialog>& lines)
{
    QJsonArray list;
    for (const SubCtx::SubtitleDialog& line : lines)
        list.append(lineJson(line));
    return list;
}

// What the subtitle formats carry of a document, as one text that is equal for equal content.
inline QString describe(const SubCtx::SubtitleData& document)
{
    QJsonArray parts;
    for (const SubCtx::SubtitlePart& part : document.parts)
        parts.append(linesJson(part.dialogs));
    const QJsonObject description{
        {"format", document.format},
        {"subType", document.subType},
        {"scriptInfo", QJsonObject::fromVariantMap(document.scriptInfo)},
        {"customInfo", QJsonObject::fromVariantMap(document.customInfo)},
        {"styles", stylesJson(document.styles)},
        {"srtMeta", QJsonObject::fromVariantMap(document.srtMeta)},
        {"lines", linesJson(document.primaryPart.dialogs)},
        {"parts", parts}};
    return QString::fromUtf8(QJsonDocument(description).toJson(QJsonDocument::Indented));
}

inline std::unique_ptr<SubtitleParserBase> parserFor(int format, const TranslationProperty& pair)
{
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    parser->setTranslationProperty(pair);
    parser->setKeepEmptyLines(true);
    return parser;
}

inline bool isBilingual(const TranslationProperty& pair)
{
    return pair.translationLanguage != -1;
}

inline QString written(int format, const SubCtx::SubtitleData& document,
                       const TranslationProperty& pair = kSingleLanguage)
{
    QString out;
    parserFor(format, pair)->save(document, out, isBilingual(pair), false, 0, false, false);
    return out;
}

// Reads the text with the format's reader and what it read written by its writer back. False
// when the reader refuses the input; a written file it refuses is a failure.
inline bool readWrittenBack(int format, const QString& input, SubCtx::SubtitleData& first,
                            SubCtx::SubtitleData& second,
                            const TranslationProperty& pair = kSingleLanguage)
{
    if (!parserFor(format, pair)->parse(input, first))
        return false;
    const QString text = written(format, first, pair);
    if (!parserFor(format, pair)->parse(text, second))
        fail("the written file does not read back", input, text);
    return true;
}

// The written file must read back to the same content, with one language and with two.
inline void checkReadWriteRead(int format, const QString& input)
{
    for (const TranslationProperty& pair : {kSingleLanguage, kEnglishChinese}) {
        SubCtx::SubtitleData first;
        SubCtx::SubtitleData second;
        if (readWrittenBack(format, input, first, second, pair))
            expectSame(describe(first), describe(second),
                       isBilingual(pair) ? "the written two-language file reads back differently"
                                         : "the written file reads back differently");
    }
}

} // namespace FuzzSupport
