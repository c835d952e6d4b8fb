#pragma once
// The document every line-based format is round-tripped with: CJK text, double quotes, commas,
// two-line texts, times near 0 and near the end of the day, a character with a voice actor.

#include "document/subctx.h"

#include <QtTest>

#include <cstdlib>

namespace LineFormatFixture {

inline SubCtx::SubtitleDialog line(int start, int end, const QString& original,
                                   const QString& translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// English originals, Chinese translations, translation shown first.
inline SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    lines.append(
        line(0, 40, QStringLiteral("Hello, \"world\""), QStringLiteral("你好，“世界”")));
    lines.append(line(1000, 2480, QStringLiteral("Line one\nline two, too"),
                      QStringLiteral("第一行\n第二行")));
    lines.append(line(3000, 4000, QStringLiteral("She said \"yes\", then left"),
                      QStringLiteral("她说\"好\"")));
    SubCtx::SubtitleDialog spoken =
        line(5000, 6200, QStringLiteral("Who's there?"), QStringLiteral("谁在那里？"));
    spoken.character = QStringLiteral("Anna");
    lines.append(spoken);
    lines.append(line(86398000, 86399000, QStringLiteral("Good night"), QStringLiteral("晚安")));
    SubCtx::VoiceCharacter anna;
    anna.name = QStringLiteral("Anna");
    anna.actor.voiceActor = QStringLiteral("Maria Rossi");
    document.characters.insert(anna.name, anna);
    return document;
}

// Same count, times within `tolerance` ms, same texts.
inline bool sameLines(const QList<SubCtx::SubtitleDialog>& read,
                      const QList<SubCtx::SubtitleDialog>& expected, int tolerance)
{
    if (read.size() != expected.size()) {
        qWarning() << "line count" << read.size() << "expected" << expected.size();
        return false;
    }
    for (int i = 0; i < read.size(); ++i) {
        const SubCtx::SubtitleDialog& a = read.at(i);
        const SubCtx::SubtitleDialog& b = expected.at(i);
        if (std::abs(a.start - b.start) > tolerance || std::abs(a.end - b.end) > tolerance
            || a.ext.original != b.ext.original || a.ext.translation != b.ext.translation) {
            qWarning() << "line" << i << a.start << a.end << a.ext.original << a.ext.translation
                       << "expected" << b.start << b.end << b.ext.original << b.ext.translation;
            return false;
        }
    }
    return true;
}

} // namespace LineFormatFixture
