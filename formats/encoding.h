#pragma once
// Text in named character sets, and guessing the set of a file's bytes.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>

namespace Encoding {

// Guesses the character set of the bytes, decodes them into `text` and returns the set's name:
// a byte-order mark first, then valid UTF-8 with a multi-byte character, then the GB18030 sniff,
// then the general detector; "ASCII" is reported as "latin1", and bytes with no guess are
// decoded and reported as "UTF-8".
QString detectAndDecode(const char* data, int length, QString& text);
QString decodeAuto(const QByteArray& bytes, QString& text);
// For short texts, on which a detector's guess is little better than chance: the set of a
// byte-order mark, else strictly valid UTF-8 (plain ASCII included); otherwise the "ANSI" set of
// the interface language or else the detector's guess, whichever first decodes every byte to a
// character. Returns the set's name; empty, with `text` untouched, when neither decodes whole.
QString decodeWithoutLoss(const QByteArray& bytes, QString& text);

// Decodes with Qt's codec of that name, else with iconv. False when neither knows the name or
// iconv meets invalid or incomplete input; `text` is then untouched. Unpaired surrogates of the
// decoded text become U+FFFD, so every reader gets valid UTF-16.
bool decode(const QByteArray& bytes, const QByteArray& name, QString& text);

// The sets a user may choose to read a text file in, in the order the choosers list them.
QStringList choiceNames();
// The sets the export and conversion dialogs offer to write in, in their order; "ANSI" is the
// system's local set.
QStringList outputNames();

// Empty name (and `text` untouched) when the file does not exist.
QString readFileAuto(const QString& path, QString& text);
// False when the file does not exist, else what decode returns.
bool readFile(const QString& path, const QByteArray& name, QString& text);

// "GB18030" when the bytes hold the GB forms of both characters of "字幕", else empty.
QByteArray sniffGb18030(const char* data, int length);

// Converts with iconv from `fromName`; all or nothing: false, with `text` untouched, when iconv
// does not know the name or the input is invalid or incomplete.
bool iconvToUnicode(const char* data, int length, const char* fromName, QString& text);

// One iconv conversion of `input` between two character sets named as iconv knows them.
// `outputSize` is the capacity of `output` on entry and the number of bytes written on return
// (a zero byte follows them, so the capacity must leave room for it). False when iconv does not
// know a name, the output does not fit, or any character could not be converted reversibly;
// `outputSize` is then 0.
bool iconvConvert(const char* fromName, const char* toName, const char* input,
                  std::size_t inputLength, char* output, std::size_t& outputSize);

} // namespace Encoding
