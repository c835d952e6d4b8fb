/*
 * Converts between subtitle documents and EBU STL bytes. Reading walks the 128-byte blocks behind
 * the general block and feeds their text fields to one RowReader per subtitle, until a closing
 * block or the end of the data completes it. Writing goes the other way: buildSubtitles turns
 * dialogs into rows of styled runs and wraps them if asked, textBytes encodes them, and write cuts
 * the bytes into numbered blocks. The general block is made after the others, as it holds their
 * count and the first timecode, yet goes out ahead of them. Options must be set before write,
 * whose two result members describe the latest call.
 */
#include "formats/ebu3264parser.h"

#include "document/subctx_lines.h"
#include "formats/codecconverter.h"
#include "formats/common_encodedtext.h"
#include "formats/iso6937.h"
#include "formats/srtinlinetags.h"
#include "formats/stltimecode.h"

#include <QTextCodec>
#include <QtDebug>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kGeneralSize = 1024;
constexpr int kBlockSize = 128;
constexpr int kTextOffset = 16;
// 128 - 16 = 112 text bytes per block.
constexpr int kTextSize = kBlockSize - kTextOffset;
constexpr int kLastBlock = 0xFF;
// With at most 255 blocks per subtitle the extension numbers stop at 253 before the closing
// block; one byte less than 255 full fields keeps the closing block from being a full one.
constexpr int kMaxTextBytes = 254 * kTextSize + kTextSize - 1;

// As plain char these may be negative, so the reader casts both sides to unsigned before
// comparing. It acts only on the row break and unused codes; the four style codes are dropped when
// reading.
constexpr char kItalicOn = '\x80';
constexpr char kItalicOff = '\x81';
constexpr char kUnderlineOn = '\x82';
constexpr char kUnderlineOff = '\x83';
constexpr char kRowBreak = '\x8A';
constexpr char kUnused = '\x8F';

// The index is the second digit of the table code in the general block. Any other number gives an
// empty name.
const char* tableName(int codePage)
{
    static const char* const names[] = {"ISO-6937-2", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7",
                                        "ISO-8859-8"};
    return codePage >= 0 && codePage <= 4 ? names[codePage] : "";
}

// The two digits after "STL" land at bytes 6 and 7 of the file, where read() takes its frame rate
// from.
const char* diskFormatCode(int tvStandard)
{
    if (tvStandard == 2)
        return "STL25.01";
    return tvStandard >= 3 && tvStandard <= 5 ? "STL30.01" : "STL24.01";
}

// Exactly `width` characters at `offset`: a longer text is cut, a shorter one leaves the spaces.
void putField(QByteArray& block, int offset, int width, const QByteArray& text)
{
    // The copy never grows the block, so offset + width must lie inside the buffer the caller
    // made.
    const int count = std::min(width, static_cast<int>(text.size()));
    std::copy(text.constBegin(), text.constBegin() + count, block.begin() + offset);
}

QByteArray twoDigits(unsigned value)
{
    // Padding does not shorten: 7 gives "07", but 120 stays three digits long.
    return QByteArray::number(value).rightJustified(2, '0');
}

QByteArray rightAligned(unsigned value, int width)
{
    return QByteArray::number(value).rightJustified(width, ' ');
}

QByteArray timecodeDigits(const QByteArray& bytes)
{
    QByteArray digits;
    // The cast keeps bytes from 0x80 up from turning into huge numbers. The bytes 10, 0, 5, 12
    // give "10000512".
    for (const char byte : bytes)
        digits += twoDigits(static_cast<unsigned char>(byte));
    return digits;
}

QByteArray timecodeBytes(const std::array<std::uint8_t, 4>& timecode)
{
    // This constructor copies the four bytes, so the result may outlive a temporary timecode.
    return QByteArray(reinterpret_cast<const char*>(timecode.data()), 4);
}

int codePointCount(const QString& text)
{
    // A character outside the 16-bit range is a surrogate pair; skipping its low half counts it
    // once. A combining mark still counts by itself.
    return static_cast<int>(std::count_if(text.cbegin(), text.cend(),
                                          [](QChar c) { return !c.isLowSurrogate(); }));
}

int rowWidth(const QList<StlTextRun>& row)
{
    int width = 0;
    for (const StlTextRun& run : row)
        width += codePointCount(run.text);
    return width;
}

SubCtx::SubtitleStyle lineStyle(const SubCtx::SubtitleData& document,
                                      const SubCtx::SubtitleDialog& dialog)
{
    // A line whose style is not found takes the first one. Without that either, value() gives a
    // default-constructed style.
    SubCtx::SubtitleStyle style;
    if (document.findStyle(dialog.assFields.value(QStringLiteral("Style")).toString(), style))
        return style;
    return document.styles.value(0);
}

// Row range of the display standard: open subtitles 0-99, teletext 1-23.
int topRow(std::uint8_t displayStandard)
{
    return displayStandard == 0 ? 0 : 1;
}

int bottomRow(std::uint8_t displayStandard)
{
    return displayStandard == 0 ? 99 : 23;
}

// The clock time of the timecode bytes at `offset` at `rate` frames per second; 0 when it is
// none. Hours run on past 23 as far as their byte goes, since the writer keeps them.
int blockTime(const QByteArray& block, int offset, int rate)
{
    // Bytes beyond a truncated block read as 0, so a cut timecode still yields a time from what is
    // there.
    const auto byte = [&](int i) {
        return offset + i < block.size() ? static_cast<unsigned char>(block.at(offset + i)) : 0;
    };
    const int minutes = byte(1);
    const int seconds = byte(2);
    if (minutes >= 60 || seconds >= 60)
        return 0;
    // A frame number past the rate is held at the last frame, which keeps the time within its
    // second. At 25 frames the bytes 1, 2, 3, 12 give 12 * 40 = 480 ms and 3723480 ms in all.
    const int frames = std::min(byte(3), rate - 1);
    const int milliseconds = std::clamp(static_cast<int>(1000.0 / rate * frames), 0, 999);
    return ((byte(0) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

// Collects the rows of one subtitle from its text fields.
class RowReader
{
public:
    // An empty name finds no codec, so table "00" and unknown tables leave m_codec null and take
    // the ISO 6937 path. Only "00" itself turns on the currency sign.
    explicit RowReader(const QByteArray& tableCode)
        : m_currencySign(tableCode == "00")
        , m_codec(QTextCodec::codecForName(cyrillicToHebrewName(tableCode)))
    {
    }

    // Call once per text field, in file order. The current row and a trailing accent are kept
    // between calls, so a row or a letter may be split across two blocks.
    void readField(const char* field, int length)
    {
        // Starts at 1 instead of 0 when the first byte completed an accent from the field before.
        for (int i = takePendingAccent(field, length); i < length; ++i) {
            const unsigned char byte = static_cast<unsigned char>(field[i]);
            // Ends this field only; a following block of the same subtitle continues the row.
            if (byte == static_cast<unsigned char>(kUnused)) {
                takeRow();
                return;
            }
            if (byte == static_cast<unsigned char>(kRowBreak)) {
                // Stored even when empty, so blank rows between texts survive.
                m_rows.last() = m_current;
                m_rows.append(QString());
                m_current.clear();
            } else if (byte == 0x20) {
                // Spaces at the start of a row are dropped; those after its first character stay,
                // trailing ones included.
                if (!m_current.isEmpty())
                    m_current += QLatin1Char(' ');
            } else if (byte >= 0x21 && byte <= 0x7E) {
                // In table "00" the byte 0x24 is the currency sign U+00A4, not the dollar.
                m_current += byte == 0x24 && m_currencySign ? QChar(0x00A4) : QChar(byte);
            } else if (byte >= 0xA0) {
                // Skips the second byte of an accent pair, which would otherwise be read again as
                // a letter of its own.
                i += upperHalf(field, i, length);
            }
        }
        takeRow();
    }

    // Empty rows before the first text are none: a written text never starts with a break.
    QString text() const
    {
        // Rows "", "A", "", "B" give "A\n\nB": only the leading blank goes. With nothing but empty
        // rows the result is empty, which read() takes as no subtitle.
        const auto first = std::find_if(m_rows.cbegin(), m_rows.cend(),
                                        [](const QString& row) { return !row.isEmpty(); });
        return QStringList(first, m_rows.cend()).join(QLatin1Char('\n'));
    }

private:
    // Leaves m_current as it is: if the next field goes on with the row, the longer text simply
    // replaces what was stored here.
    void takeRow()
    {
        if (!m_current.isEmpty())
            m_rows.last() = m_current;
    }

    // An accent that ended the last field goes with the first letter of this one; the bytes it
    // takes.
    int takePendingAccent(const char* field, int length)
    {
        // Cleared whatever follows, so an accent is tried with one byte only. If the two form no
        // pair, the accent is lost and the byte is read as an ordinary one.
        const int accent = std::exchange(m_pendingAccent, 0);
        if (accent == 0 || length == 0)
            return 0;
        // The accent is the high byte: 0xC2 followed by 'e' (0x65) asks for 0xC265.
        const int pair = Iso6937::decodePair(accent * 256 + static_cast<unsigned char>(field[0]));
        if (pair == 0)
            return 0;
        appendCodePoint(pair);
        return 1;
    }

    void appendCodePoint(int codePoint)
    {
        // Going through UCS-4 gives a surrogate pair where a code point needs one.
        const uint value = static_cast<uint>(codePoint);
        m_current += QString::fromUcs4(&value, 1);
    }

    // The bytes taken beyond the one at `i`.
    int upperHalf(const char* field, int i, int length)
    {
        const unsigned char byte = static_cast<unsigned char>(field[i]);
        // The tables with a codec are single-byte ones, so each byte can be decoded alone.
        if (m_codec) {
            // A byte the table leaves undefined is dropped, as a replacement character could
            // not be written back in the table.
            const QString decoded = m_codec->toUnicode(field + i, 1);
            if (decoded != QChar(QChar::ReplacementCharacter))
                m_current += decoded;
            return 0;
        }
        // ISO 6937, also for tables this reader does not know.
        if (byte >= 0xC0 && byte <= 0xCF) {
            // The letter is in the next block, so the accent waits for takePendingAccent.
            if (i + 1 >= length) {
                m_pendingAccent = byte;
                return 0;
            }
            const int next = static_cast<unsigned char>(field[i + 1]);
            const int pair = Iso6937::decodePair(byte * 256 + next);
            // Returning 0 drops just the accent; the loop then reads the following byte by itself.
            if (pair == 0)
                return 0;
            appendCodePoint(pair);
            return 1;
        }
        appendCodePoint(Iso6937::decodeByte(byte));
        return 0;
    }

    // Tables "01" to "04"; an empty name for the others.
    static QByteArray cyrillicToHebrewName(const QByteArray& tableCode)
    {
        if (tableCode.size() != 2 || tableCode.at(0) != '0' || tableCode.at(1) < '1'
            || tableCode.at(1) > '4')
            return QByteArray();
        // "01" gives index 1, ISO-8859-5.
        return tableName(tableCode.at(1) - '0');
    }

    bool m_currencySign;
    QTextCodec* m_codec; // null: ISO 6937
    // Starts with one empty row, so last() is valid from the first byte on.
    QStringList m_rows{QString()};
    // The row being gathered, cleared by a row break but not by the end of a field.
    QString m_current;
    int m_pendingAccent = 0; // ISO 6937 accent byte at the end of the last field, or 0
};

} // namespace

// The 12 is the format number that read() also puts into the document.
Ebu3264Parser::Ebu3264Parser()
    : DataSubtitleParserBase(12)
    , m_clock([] { return QDateTime::currentDateTime(); })
{
}

bool Ebu3264Parser::read(const QByteArray& bytes, SubCtx::SubtitleData& document)
{
    // Set before the size check, so it changes even when reading fails.
    document.format = 12;
    if (bytes.size() <= kGeneralSize)
        return false;
    // Anything but digits converts to 0 and falls back to 25; a positive rate also keeps blockTime
    // from dividing by zero.
    const int parsedRate = bytes.mid(6, 2).toInt(); // the digits of "STLxx.01"
    const int rate = parsedRate > 0 ? parsedRate : 25;
    const QByteArray table = bytes.mid(12, 2);
    std::unique_ptr<RowReader> reader;
    SubCtx::SubtitleDialog dialog;
    bool found = false;
    for (int offset = kGeneralSize; offset < bytes.size(); offset += kBlockSize) {
        const QByteArray block = bytes.mid(offset, kBlockSize);
        // No reader means no subtitle is open, so this block starts one and supplies its times.
        // Times in the continuation blocks are ignored.
        if (!reader) {
            reader = std::make_unique<RowReader>(table);
            dialog = SubCtx::SubtitleDialog();
            dialog.start = blockTime(block, 5, rate);
            dialog.end = blockTime(block, 9, rate);
        }
        if (block.size() > kTextOffset)
            reader->readField(block.constData() + kTextOffset, block.size() - kTextOffset);
        // The extension number is byte 3, so a block cut before it cannot be recognised as a
        // closing one.
        const bool last = block.size() > 3 && static_cast<unsigned char>(block.at(3)) == kLastBlock;
        // A truncated file ends its subtitle with the data.
        if (last || offset + kBlockSize >= bytes.size()) {
            dialog.ext.original = reader->text();
            // A subtitle without text is none: the writer makes no block of an empty text and
            // stands a blank one in for a document without lines.
            if (!dialog.ext.original.isEmpty()) {
                document.primaryPart.dialogs.append(dialog);
                found = true;
            }
            // Done for empty subtitles too, so that the next block starts afresh with its own
            // times.
            reader.reset();
        }
    }
    return found;
}

// Splits a text into rows of runs, each of one style. wordStart marks the runs a row may later be
// broken before. A separating space stays at the end of the word it follows, so "one two" becomes
// "one " and "two".
void Ebu3264Parser::buildRows(StlSubtitle& subtitle, const QString& text, bool underline,
                              bool italic, int alignment, bool assEscapes)
{
    // The style's underline and italics, and those SRT tags in the text switch on.
    SrtInlineTags::Style tagged;
    const auto emptyRun = [&](bool wordStart) {
        return StlTextRun{QString(), underline || tagged.underline, italic || tagged.italic,
                          wordStart};
    };
    // There is at least one row with at least one run from here on, which every last().last()
    // below relies on.
    subtitle.rows = {{emptyRun(true)}};
    QString source = SubCtx::withLineFeedBreaks(text);
    if (assEscapes)
        source.replace(QLatin1String("\\t"), QLatin1String(" "));
    // Characters read but not yet moved into the last run. They must be moved before the style or
    // row changes.
    QString piece;
    const auto endWord = [&](const QString& separator) {
        subtitle.rows.last().last().text += piece + separator;
        subtitle.rows.last().append(emptyRun(true));
        piece.clear();
    };
    const auto endRow = [&] {
        subtitle.rows.last().last().text += piece;
        subtitle.rows.append({emptyRun(true)});
        piece.clear();
    };
    // A change of style inside a word starts a run the row is not broken before.
    const auto restyle = [&](const SrtInlineTags::Style& style) {
        // The pending characters belong to the old style, so they go into the current run before
        // tagged changes.
        subtitle.rows.last().last().text += piece;
        piece.clear();
        tagged = style;
        StlTextRun& current = subtitle.rows.last().last();
        // A run without text is restyled in place and keeps its wordStart. Otherwise "ab c" with
        // an italic b gives the runs "a", "b", " " and "c", of which only "a" and "c" start words.
        if (current.text.isEmpty()) {
            current.underline = emptyRun(true).underline;
            current.italic = emptyRun(true).italic;
        } else {
            subtitle.rows.last().append(emptyRun(false));
        }
    };
    for (const SrtInlineTags::Run& run : SrtInlineTags::runs(source)) {
        if (run.style != tagged)
            restyle(run.style);
        const QString& runText = run.text;
        for (int i = 0; i < runText.size(); ++i) {
            const QChar c = runText.at(i);
            const QChar next = i + 1 < runText.size() ? runText.at(i + 1) : QChar();
            const bool escape = assEscapes && c == QLatin1Char('\\');
            // No code table holds a tab.
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
                endWord(QStringLiteral(" "));
            } else if (escape && next == QLatin1Char('n')) {
                endWord(QStringLiteral(" "));
                // Steps over the letter of the escape, which would otherwise end up in the text.
                ++i;
            } else if (escape && next == QLatin1Char('N')) {
                endRow();
                ++i;
            } else if (c == QLatin1Char('\n')) {
                endRow();
            } else {
                piece += c;
            }
        }
    }
    subtitle.rows.last().last().text += piece;
    // Done after the words are split, so the space from "\h" stays inside its word and the row is
    // not broken there.
    if (assEscapes) {
        for (QList<StlTextRun>& row : subtitle.rows) {
            for (StlTextRun& run : row)
                run.text.replace(QLatin1String("\\h"), QLatin1String(" "));
        }
    }
    // Alignments count from bottom left to top right: 7 gives justification 1 and class 2 (left,
    // top), 5 gives 2 and 1 (centre, middle). Other values are treated like 2, bottom centre.
    if (alignment >= 1 && alignment <= 9) {
        subtitle.justification = (alignment - 1) % 3 + 1;
        subtitle.verticalClass = (alignment - 1) / 3;
    } else {
        subtitle.justification = 2;
        subtitle.verticalClass = 0;
    }
}

// Measures whole words, which may span several runs, and has wrapBalanced choose the breaks. The
// space behind a word counts towards its width, even at the end of a row.
void Ebu3264Parser::wrapRows(StlSubtitle& subtitle, int maxWidth)
{
    QList<QList<StlTextRun>> wrapped;
    for (const QList<StlTextRun>& row : subtitle.rows) {
        QList<int> widths;
        QList<int> wordFirstRun;
        for (int i = 0; i < row.size(); ++i) {
            // The first run counts as a word start whatever its flag, so widths has an entry to
            // add to.
            if (i == 0 || row.at(i).wordStart) {
                widths.append(0);
                wordFirstRun.append(i);
            }
            widths.last() += codePointCount(row.at(i).text);
        }
        const QList<int> breaks = wrapBalanced(widths, maxWidth);
        int from = 0;
        for (const int word : breaks) {
            // Translates a word index into a run index. For the runs "a", "b", " ", "c" the widths
            // are {3, 1} and the first runs {0, 3}, so a break before word 1 cuts before run 3.
            wrapped.append(row.mid(from, wordFirstRun.at(word) - from));
            from = wordFirstRun.at(word);
        }
        wrapped.append(row.mid(from));
    }
    subtitle.rows = wrapped;
}

// best[i] is the least cost of setting words 0 to i, and lineStart[i] the first word of the last
// row in that setting. Widths {4, 4, 3} with a maximum of 8 give {1}: rows of 4 and 7 cost 16 + 1
// = 17, while 8 and 3 cost 0 + 25.
QList<int> Ebu3264Parser::wrapBalanced(const QList<int>& wordWidths, int maxWidth)
{
    const int count = wordWidths.size();
    long long total = 0;
    for (const int width : wordWidths)
        total += width;
    // A single word is never split, however wide it is.
    if (count < 2 || total <= maxWidth)
        return {};
    std::vector<quint64> best(count, std::numeric_limits<quint64>::max());
    std::vector<int> lineStart(count, 0);
    for (int i = 0; i < count; ++i) {
        long long width = 0;
        for (int j = i; j >= 0; --j) {
            width += wordWidths.at(j);
            // A word wider than the maximum still gets a row, because j == i is let through.
            // Adding earlier words only widens the row, so the search can stop here.
            if (width > maxWidth && j < i)
                break;
            // The difference is positive for an over-wide word, hence the absolute value.
            const quint64 slack = static_cast<quint64>(std::llabs(width - maxWidth));
            const quint64 cost = slack * slack + (j > 0 ? best[j - 1] : 0);
            if (cost < best[i]) {
                best[i] = cost;
                lineStart[i] = j;
            }
        }
    }
    QList<int> breaks;
    // Walks back from the last row, each time to the word before its start. Prepending keeps the
    // indexes ascending.
    for (int last = count - 1; last >= 0 && lineStart[last] > 0; last = lineStart[last] - 1)
        breaks.prepend(lineStart[last]);
    return breaks;
}

bool Ebu3264Parser::rowsFit(const StlSubtitle& subtitle, int maxWidth)
{
    return std::all_of(
        subtitle.rows.cbegin(), subtitle.rows.cend(),
        [maxWidth](const QList<StlTextRun>& row) { return rowWidth(row) <= maxWidth; });
}

QList<StlSubtitle> Ebu3264Parser::buildSubtitles(const SubCtx::SubtitleData& document,
                                                 bool bothTexts)
{
    const StlTimecode timecode(m_options.tvStandard);
    const std::array<std::uint8_t, 4>& offset = m_options.timecodeOffset;
    // The offset is turned into frames once and added to both times of each line.
    const long long offsetFrames = timecode.framesOf(offset[0], offset[1], offset[2], offset[3]);
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    // Only an ASS script's texts hold ASS escapes; in others a backslash is a character.
    const bool assEscapes = document.subType == 1;
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    QList<StlSubtitle> subtitles;
    for (int index = 0; index < dialogs.size(); ++index) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(index);
        StlSubtitle subtitle;
        subtitle.startFrame = offsetFrames + timecode.framesOfMilliseconds(dialog.start);
        subtitle.endFrame = offsetFrames + timecode.framesOfMilliseconds(dialog.end)
                            - (m_options.offsetEndTime ? 1 : 0);
        const SubCtx::SubtitleStyle style = lineStyle(document, dialog);
        const QString text = bilingual
                                 ? SubCtx::joinTextsWithLineFeeds(dialog.ext, dialog.torder == 1)
                                 : dialog.ext.original;
        buildRows(subtitle, text, style.value(QStringLiteral("Underline")).toInt() == 1,
                  style.value(QStringLiteral("Italic")).toInt() == 1,
                  style.value(QStringLiteral("Alignment")).toInt(), assEscapes);
        // Type 1 re-breaks rows that are too wide, type 2 leaves out the whole line if one of its
        // rows is too wide, and other values keep rows as they are.
        if (m_options.lineWrapType == 1)
            wrapRows(subtitle, m_options.maxCharPerRow);
        else if (m_options.lineWrapType == 2 && !rowsFit(subtitle, m_options.maxCharPerRow))
            continue;
        // Comes after the skip above, so a line left out is never reported. The index counts
        // dialogs, not the subtitles written.
        if (m_unwritableLine == -1 && !canWrite(text, m_options.codePage))
            m_unwritableLine = index;
        subtitles.append(subtitle);
    }
    if (subtitles.isEmpty()) {
        StlSubtitle blank;
        // A space rather than an empty text, because write() makes no block for a subtitle without
        // bytes.
        blank.rows = {{StlTextRun{QStringLiteral(" "), false, false, true}}};
        subtitles.append(blank);
    }
    return subtitles;
}

QByteArray Ebu3264Parser::encoded(const QString& text)
{
    // Must return early: an empty result from the converter is taken as a failure below.
    if (text.isEmpty())
        return QByteArray();
    const CodecConverter converter("UTF-8", tableName(m_options.codePage));
    const std::string bytes = converter.convert(text.toUtf8().toStdString());
    if (bytes.empty())
        m_conversionFailed = true;
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

QByteArray Ebu3264Parser::textBytes(const StlSubtitle& subtitle)
{
    const bool styled = m_options.displayStandard == 0;
    QByteArray bytes;
    for (const QList<StlTextRun>& row : subtitle.rows) {
        // Nothing is written before the first text, so leading empty rows leave no break, while
        // later empty rows do.
        if (!bytes.isEmpty())
            bytes += kRowBreak;
        // Each row starts out plain: an italic row after another italic row writes its own on
        // code, and no off code is written at the end of a row.
        bool underline = false;
        bool italic = false;
        // Runs of one style are converted together: a conversion costs more than its text.
        QString pending;
        for (const StlTextRun& run : row) {
            // Text of the old style must be converted and written before the codes that end it. A
            // plain "ab" followed by an italic "cd" gives "ab", 0x80, "cd".
            if (styled && (run.underline != underline || run.italic != italic)) {
                bytes += encoded(pending);
                pending.clear();
            }
            if (styled && run.underline != underline) {
                underline = run.underline;
                bytes += underline ? kUnderlineOn : kUnderlineOff;
            }
            if (styled && run.italic != italic) {
                italic = run.italic;
                bytes += italic ? kItalicOn : kItalicOff;
            }
            pending += run.text;
        }
        bytes += encoded(pending);
    }
    if (bytes.size() > kMaxTextBytes) {
        qWarning("EBU STL subtitle of %d text bytes cut to %d", int(bytes.size()), kMaxTextBytes);
        bytes.truncate(kMaxTextBytes);
    }
    return bytes;
}

// Builds the 16 bytes shared by all blocks of a subtitle. Byte 3 stays 0 here, as write() sets it
// for each block.
QByteArray Ebu3264Parser::blockHeader(const StlSubtitle& subtitle, int number) const
{
    const StlTimecode timecode(m_options.tvStandard);
    const int top = topRow(m_options.displayStandard);
    const int bottom = bottomRow(m_options.displayStandard);
    int row = bottom;
    int justification = 2;
    // Without this option each subtitle sits centred on the bottom row.
    if (m_options.translateAlignments) {
        justification = subtitle.justification;
        if (subtitle.verticalClass == 2) {
            row = top;
        } else if (subtitle.verticalClass == 1) {
            const int range = m_options.displayStandard == 0 ? 100 : 24;
            const int rows = static_cast<int>(subtitle.rows.size());
            // Moves up a fifth of the range per row, in whole numbers. Two rows start at 0 + 50 -
            // 20 * 2 = 10 for open subtitles and at 1 + 12 - 4 * 2 = 5 for teletext; three open
            // rows would give -10 and are held at 0.
            row = std::clamp(top + range / 2 - range / 5 * rows, top, bottom);
        }
    }
    QByteArray header(kTextOffset, '\0');
    header[0] = static_cast<char>(subtitle.groupNumber);
    // Low byte first: number 300 is stored as 0x2C, 0x01.
    header[1] = static_cast<char>(number & 0xFF);
    header[2] = static_cast<char>((number >> 8) & 0xFF);
    header[4] = static_cast<char>(subtitle.cumulativeStatus);
    putField(header, 5, 4, timecodeBytes(timecode.timecodeOf(subtitle.startFrame)));
    putField(header, 9, 4, timecodeBytes(timecode.timecodeOf(subtitle.endFrame)));
    header[13] = static_cast<char>(row);
    header[14] = static_cast<char>(justification);
    header[15] = static_cast<char>(subtitle.commentFlag);
    return header;
}

QByteArray Ebu3264Parser::generalBlock(int blocks, int subtitles,
                                       const QByteArray& firstTimecodeIn) const
{
    // Fields not set below stay blank, since the block starts out as spaces.
    QByteArray block(kGeneralSize, ' ');
    // Read once, so the reference and both dates agree even around midnight.
    const QDateTime now = m_clock();
    const std::array<std::uint8_t, 4>& offset = m_options.timecodeOffset;
    const QByteArray programmeStart =
        timecodeDigits(QByteArray(reinterpret_cast<const char*>(offset.data()), 4));
    putField(block, 0, 3, "850");
    putField(block, 3, 8, diskFormatCode(m_options.tvStandard));
    putField(block, 11, 1, QByteArray::number(m_options.displayStandard));
    putField(block, 12, 2, "0" + QByteArray::number(m_options.codePage));
    putField(block, 14, 2, "00");
    // Four characters and twelve digits fill the 16 exactly.
    putField(block, 208, 16, "ZVU-" + now.toString(QStringLiteral("yyMMddHHmmss")).toLatin1());
    putField(block, 224, 6, now.toString(QStringLiteral("yyMMdd")).toLatin1());
    putField(block, 230, 6, now.toString(QStringLiteral("yyMMdd")).toLatin1());
    putField(block, 236, 2, "00");
    putField(block, 238, 5, rightAligned(static_cast<unsigned>(blocks), 5));
    putField(block, 243, 5, rightAligned(static_cast<unsigned>(subtitles), 5));
    putField(block, 248, 3, "001");
    putField(block, 251, 2, twoDigits(static_cast<unsigned>(m_options.maxCharPerRow)));
    putField(block, 253, 2, "99");
    putField(block, 255, 1, "1");
    putField(block, 256, 8, programmeStart);
    // Empty when no subtitle produced a block; the programme start then stands in.
    putField(block, 264, 8, firstTimecodeIn.isEmpty() ? programmeStart
                                                      : timecodeDigits(firstTimecodeIn));
    putField(block, 272, 1, "1");
    putField(block, 273, 1, "1");
    putField(block, 274, 3, "XXX");
    return block;
}

bool Ebu3264Parser::canWrite(const QString& text, int codePage)
{
    QString characters = SubCtx::withLineFeedBreaks(text);
    // Line breaks and tabs are not in the tables but never reach the encoder, so they must not
    // count against a text.
    characters.remove(QLatin1Char('\n'));
    characters.remove(QLatin1Char('\t'));
    return Common::canEncodeText(characters, QString::fromLatin1(tableName(codePage)));
}

void Ebu3264Parser::write(const SubCtx::SubtitleData& document, QByteArray& out, int bothTexts)
{
    // Reset first, since buildSubtitles and textBytes only ever set these.
    m_conversionFailed = false;
    m_unwritableLine = -1;
    const QList<StlSubtitle> subtitles = buildSubtitles(document, bothTexts != 0);
    QByteArray blocks;
    int blockCount = 0;
    for (int number = 0; number < subtitles.size(); ++number) {
        const QByteArray header = blockHeader(subtitles.at(number), number);
        const QByteArray text = textBytes(subtitles.at(number));
        // A text that fills its last field whole is closed by one more block without text.
        const int pieces = text.isEmpty() ? 0 : static_cast<int>(text.size()) / kTextSize + 1;
        // 250 bytes make fields of 112, 112 and 26, numbered 0, 1 and 0xFF. Exactly 112 bytes make
        // a full field numbered 0 and an empty one numbered 0xFF.
        for (int piece = 0; piece < pieces; ++piece) {
            const QByteArray field = text.mid(piece * kTextSize, kTextSize);
            QByteArray block = header;
            block[3] = static_cast<char>(field.size() == kTextSize ? piece : kLastBlock);
            block += field;
            // The reader stops at the first of these filler bytes.
            block += QByteArray(kTextSize - static_cast<int>(field.size()), kUnused);
            blocks += block;
            ++blockCount;
        }
    }
    // The start timecode of the first block, bytes 5 to 8.
    const QByteArray firstTimecodeIn = blocks.mid(5, 4);
    out += generalBlock(blockCount, subtitles.size(), firstTimecodeIn);
    out += blocks;
}
