// Tags between the record editor's formatting and the project's tag ranges.

#include "Frames/timing/listenrecordpage.h"
#include "ui_listenrecordpage.h"

#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace {

bool isTagged(const QTextCharFormat& format)
{
    return format.background().color() == ListenRecordPage::tagColor();
}

// Whether each character of the block's text is tagged.
std::vector<bool> taggedCharacters(const QTextBlock& block)
{
    std::vector<bool> tagged;
    tagged.reserve(size_t(block.length()));
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        tagged.insert(tagged.end(), size_t(fragment.length()), isTagged(fragment.charFormat()));
    }
    return tagged;
}

// Follows a text cursor stepping through every position of the text: a position counts as tagged
// by the format the cursor reports there (the character before it, or at the start of a non-empty
// block the one after it). A run of tagged positions is closed by the next untagged one and
// belongs to that position's block; a run still open at the end of the text is kept too.
class TagWalk
{
public:
    explicit TagWalk(int blockCount)
    {
        m_ranges.reserve(blockCount);
        for (int i = 0; i < blockCount; ++i)
            m_ranges.append(QList<TagRange>());
    }

    void step(int position, bool tagged, int block)
    {
        if (tagged)
            return;
        if (position != m_runStart + 1)
            m_ranges[block].append({m_runStart, position - 1});
        m_runStart = position;
    }

    QList<QList<TagRange>> finish(int lastPosition)
    {
        if (lastPosition > m_runStart && !m_ranges.isEmpty())
            m_ranges.last().append({m_runStart, lastPosition});
        return m_ranges;
    }

private:
    QList<QList<TagRange>> m_ranges;
    int m_runStart = 0;
};

} // namespace

QList<QList<TagRange>> ListenRecordPage::collectTagRanges(const QTextDocument* document)
{
    TagWalk walk(document->blockCount());
    int index = 0;
    int lastPosition = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++index) {
        const int start = block.position();
        const int length = block.length() - 1;
        const std::vector<bool> tagged = taggedCharacters(block);
        if (start > 0) {
            bool atStart;
            if (length > 0) {
                atStart = tagged.front();
            } else {
                // An empty block reports the format of the line break before it.
                QTextCursor cursor(block);
                atStart = isTagged(cursor.charFormat());
            }
            walk.step(start, atStart, index);
        }
        for (int k = 1; k <= length; ++k)
            walk.step(start + k, tagged[size_t(k - 1)], index);
        lastPosition = start + length;
    }
    return walk.finish(lastPosition);
}

void ListenRecordPage::fillRecord(const QString& text, const QList<QList<TagRange>>& ranges)
{
    QTextDocument* document = ui->recordEdit->document();
    {
        const QSignalBlocker blocker(ui->recordEdit);
        document->setUndoRedoEnabled(false);
        ui->recordEdit->clear();
        QTextCharFormat plain;
        plain.setBackground(QColor(0, 0, 0, 0));
        QTextCharFormat tag;
        tag.setBackground(tagColor());
        QTextCursor cursor(document);
        cursor.beginEditBlock();
        // Ranges of a hand-edited file may overlap, descend or run past the text: each is clamped
        // to what follows the previous one and to the text.
        int previousEnd = 0;
        for (const QList<TagRange>& line : ranges) {
            for (const TagRange& range : line) {
                const int start = qBound(previousEnd, range.start, text.size());
                const int end = qBound(start, range.end, text.size());
                if (end == start)
                    continue;
                cursor.insertText(text.mid(previousEnd, start - previousEnd), plain);
                cursor.insertText(text.mid(start, end - start), tag);
                previousEnd = end;
            }
        }
        cursor.insertText(text.mid(previousEnd), plain);
        cursor.endEditBlock();
        document->setUndoRedoEnabled(true);
    }
    ui->recordEdit->updateSidebarAreaWidth(document->blockCount());
}
