#pragma once
// Constants shared by every source. They are built before first use and never change.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline const QString kDefaultTagName = QStringLiteral("默认标记");
inline const QString kClausePunctuation = QStringLiteral("、，；,;");
inline const QString kSentenceEndPunctuation = QStringLiteral("。？！.?!");

inline const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

inline const QStringList kAudioFilePatterns = {
    "*.mp3", "*.ogg", "*.wav", "*.wma", "*.m4a", "*.aac", "*.ac3",
    "*.ape", "*.flac", "*.ra", "*.mka", "*.dts", "*.opus"};
inline const QStringList kVideoFilePatterns = {
    "*.avi", "*.divx", "*.mpg", "*.mpeg", "*.m1v", "*.m2v", "*.mpv", "*.dv", "*.3gp",
    "*.mov", "*.mp4", "*.m4v", "*.mqv", "*.dat", "*.vcd", "*.ogm", "*.ogv", "*.asf",
    "*.wmv", "*.vob", "*.mkv", "*.ram", "*.flv", "*.rm", "*.ts", "*.rmvb", "*.dvr-ms",
    "*.m2t", "*.m2ts", "*.rec", "*.f4v", "*.hdmov", "*.webm", "*.vp8", "*.letv", "*.hlv"};
inline const QStringList kMediaFilePatterns = kAudioFilePatterns + kVideoFilePatterns;
inline const QStringList kSubtitleFilePatterns = {
    "*.sub", "*.srt", "*.ass", "*.ssa", "*.smi", "*.rt", "*.txt", "*.mks", "*.vtt", "*.sup"};

inline constexpr char kPartialFileSuffix[] = ".part";

inline const QString kNullDevice = QProcess::nullDevice();
inline const QString kAacEncoderName = QStringLiteral("libfdk_aac");

inline const QString kLocalStoreVersion = QStringLiteral("3");
