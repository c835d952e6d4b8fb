#pragma once
// A stand-in "ffmpeg" put first on PATH for the life of the object. Each call n records its
// arguments, writes the scripted text of call n (or of every call) to standard error and to its
// output file, and exits with the scripted code; a held call sleeps in place of the shell, so a kill leaves no orphan.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class StubFFmpeg {
public:
    static constexpr int kEveryCall = 0;

    StubFFmpeg()
    {
        QFile script(folder.filePath(QStringLiteral("ffmpeg")));
        if (!script.open(QIODevice::WriteOnly))
            return;
        script.write("#!/bin/sh\n"
                     "dir=$(dirname \"$0\")\n"
                     "n=$(( $(cat \"$dir/count\" 2>/dev/null || echo 0) + 1 ))\n"
                     "echo $n > \"$dir/count\"\n"
                     "printf '%s\\n' \"$@\" > \"$dir/args.$n\"\n"
                     "pick() { if [ -f \"$dir/$1.$n\" ]; then echo \"$dir/$1.$n\"; else echo \"$dir/$1.0\"; fi; }\n"
                     "text=$(pick stderr); [ -f \"$text\" ] && cat \"$text\" >&2\n"
                     "out=$(pick output); if [ -f \"$out\" ]; then for last; do :; done; cat \"$out\" > \"$last\"; fi\n"
                     "hold=$(pick hold); [ -f \"$hold\" ] && exec sleep 30\n"
                     "code=$(pick exit); [ -f \"$code\" ] && exit $(cat \"$code\")\n"
                     "exit 0\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", QFile::encodeName(folder.path()) + ':' + originalPath);
    }
    ~StubFFmpeg() { qputenv("PATH", originalPath); }
    StubFFmpeg(const StubFFmpeg&) = delete;
    StubFFmpeg& operator=(const StubFFmpeg&) = delete;

    QString program() const { return folder.filePath(QStringLiteral("ffmpeg")); }
    void setStandardError(const QByteArray& text, int call = kEveryCall) { write(QStringLiteral("stderr"), call, text); }
    void setExitCode(int code, int call = kEveryCall) { write(QStringLiteral("exit"), call, QByteArray::number(code)); }
    // The call writes the text to the file named by its last argument, as ffmpeg its output.
    void setOutput(const QByteArray& content, int call = kEveryCall) { write(QStringLiteral("output"), call, content); }
    // The call sleeps until it is killed (or 30 s pass).
    void hold(int call = kEveryCall) { write(QStringLiteral("hold"), call, {}); }

    int callCount() const
    {
        QFile count(folder.filePath(QStringLiteral("count")));
        return count.open(QIODevice::ReadOnly) ? count.readAll().trimmed().toInt() : 0;
    }
    QStringList arguments(int call) const
    {
        QFile file(folder.filePath(QStringLiteral("args.%1").arg(call)));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        lines.removeLast();
        return lines;
    }

private:
    void write(const QString& name, int call, const QByteArray& content)
    {
        QFile file(folder.filePath(QStringLiteral("%1.%2").arg(name).arg(call)));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QTemporaryDir folder;
    QByteArray originalPath = qgetenv("PATH");
};
