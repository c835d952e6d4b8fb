// Cutting, joining and mixing audio with ffmpeg for the separation tools.

#include "media/spleeterhelper.h"

#include "core/common_files.h"
#include "core/mediatask.h"
#include "core/mediataskterminater.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpegwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {

const QString kAmix = QStringLiteral("amix=inputs=2:duration=longest:dropout_transition=0:weights='1 1':normalize=0");

bool runJob(FFmpegWork& work, const QStringList& arguments)
{
    work.setArguments(arguments);
    qInfo().noquote() << QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg ")
                             + arguments.join(QLatin1Char(' '));
    QSharedPointer<MediaTaskTerminater> terminater(new MediaTaskTerminater);
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> running) {
            QObject::connect(&work, &FFmpegWork::finished, &loop, [&loop, running](int code) {
                running->exitWithCode(code);
                loop.exit(code);
            });
            work.start();
        },
        -1, nullptr, terminater);
    if (work.exitCode() == 0)
        return true;
    qWarning().noquote() << work.output();
    return false;
}

QString ms(int value)
{
    return QStringLiteral("%1ms").arg(value);
}

QString piece(const QFileInfo& file, const char* tag)
{
    return QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/') + file.completeBaseName()
                                    + QLatin1String(tag) + QLatin1Char('.') + file.suffix());
}

bool present(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

QString SpleeterHelper::replaceAudioRange(int startMs, int endMs, int minDurationMs, const QString& file1,
                                          const QString& file2)
{
    if (!present(file1) || !present(file2))
        return {};
    const QFileInfo target(file1);
    const QString head = piece(target, "_s");
    const QString tail = piece(target, "_e");
    const QString result = piece(target, "_r");
    const QFileInfo source(file2);
    const QString middle = QDir::toNativeSeparators(source.absolutePath() + QLatin1Char('/')
                                                    + source.completeBaseName() + QStringLiteral("_m.")
                                                    + target.suffix());
    const QString list = QDir::toNativeSeparators(target.absolutePath() + QStringLiteral("/concat.txt"));
    const bool withHead = startMs != 0;
    const bool withTail = endMs < minDurationMs;
    FFmpegWork work;
    if (withHead && !runJob(work, {"-i", file1, "-to", ms(startMs), "-sample_fmt", "s16", "-y", head}))
        return {};
    if (withTail && !runJob(work, {"-i", file1, "-ss", ms(endMs), "-sample_fmt", "s16", "-y", tail})) {
        QFile::remove(head);
        return {};
    }
    if (!runJob(work, {"-i", file2, "-ss", ms(startMs), "-to", ms(endMs), "-sample_fmt", "s16", "-y", middle})) {
        QFile::remove(head);
        QFile::remove(tail);
        return {};
    }
    if (withHead || withTail) {
        QString lines;
        for (const QString& path : {withHead ? head : QString(), middle, withTail ? tail : QString()})
            if (!path.isEmpty())
                lines += QStringLiteral("file ") + FFmpegFilters::quoteForGraph(path) + QLatin1Char('\n');
        // The list quotes names as ffmpeg reads them, so a quote in a name cannot end its line.
        Common::writeFile(list, lines.toUtf8());
        if (!runJob(work, {"-f", "concat", "-safe", "0", "-i", list, "-y", result}))
            return {};
        QFile::remove(middle);
        QFile::remove(list);
    } else {
        QFile::remove(result);
        QFile::rename(middle, result);
    }
    QFile::remove(head);
    QFile::remove(tail);
    QFile::remove(file1);
    QFile::rename(result, file1);
    return file1;
}

QString SpleeterHelper::mixOutput(const QString& output, const QString& audio1, const QString& audio2,
                                  const QString& video, const QString& subtitle, const QString& forceStyle,
                                  ProgressCallback progress)
{
    const bool first = present(audio1);
    const bool second = present(audio2);
    const bool withVideo = present(video);
    const bool withSubtitle = present(subtitle);
    const QString single = first ? audio1 : audio2;
    QString filter;
    if (withSubtitle) {
        const QString suffix = QFileInfo(subtitle).suffix().toLower();
        if (suffix == QLatin1String("ass"))
            filter = FFmpegFilters::assSubtitlesFilter(subtitle);
        else if (suffix == QLatin1String("srt"))
            filter = FFmpegFilters::subtitlesFilter(subtitle, forceStyle);
        else
            return {};
    }
    if ((!first && !second) || (withSubtitle && !withVideo))
        return {};
    QStringList arguments;
    if (first && second && withVideo) {
        arguments << "-i" << audio1 << "-i" << audio2 << "-i" << video << "-filter_complex";
        arguments << (withSubtitle ? QStringLiteral("[0][1]%1[mixout];[2:v]%2[v]").arg(kAmix, filter)
                                   : QStringLiteral("[0][1]%1[mixout]").arg(kAmix));
        arguments << "-map" << "[mixout]" << "-map" << (withSubtitle ? "[v]" : "2:v");
    } else if (withVideo) {
        arguments << "-i" << single << "-i" << video;
        if (withSubtitle)
            arguments << "-filter_complex" << QStringLiteral("[1:v]%1[v]").arg(filter);
        arguments << "-map" << "0" << "-map" << (withSubtitle ? "[v]" : "1:v");
    } else if (first && second) {
        arguments << "-i" << audio1 << "-i" << audio2 << "-filter_complex" << kAmix;
    } else {
        return QFile::copy(single, output) ? output : QString();
    }
    arguments << "-y" << output;
    FFmpegWork work;
    if (progress)
        QObject::connect(&work, &FFmpegWork::progressed, [progress](float percent) {
            progress(0, QString::number(double(percent), 'f', 1));
        });
    return runJob(work, arguments) ? output : QString();
}
