#pragma once
// A small disk of its own (a tmpfs in the test's private mount namespace) that a test fills up,
// to see what writers do when the disk is full. Where no mount namespace of its own can be had,
// `mounted()` is false and the test skips.

#include "tests/support/privatemounts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>

class FullDisk {
public:
    explicit FullDisk(const QString& path)
        : m_path(path)
        , m_native(QFile::encodeName(path))
    {
        m_mounted = QDir().mkpath(path) && enterPrivateMountNamespace()
                    && ::mount("tmpfs", m_native.constData(), "tmpfs", 0, "size=1m,mode=0700") == 0;
    }
    ~FullDisk()
    {
        if (m_mounted)
            ::umount2(m_native.constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return m_mounted; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }
    // The files on the disk, in all its folders, but the filler.
    QStringList files() const
    {
        QStringList names;
        QDirIterator it(m_path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names << QDir(m_path).relativeFilePath(it.next());
        names.removeAll(QLatin1String(kFiller));
        names.sort();
        return names;
    }

    // Fills the disk to the last byte, then frees `room` bytes of it.
    bool fill(qint64 room = 0)
    {
        QFile filler(filePath(QLatin1String(kFiller)));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'f');
        while (filler.write(block) == block.size()) {
        }
        return filler.resize(std::max<qint64>(0, filler.size() - room));
    }
    void empty() { QFile::remove(filePath(QLatin1String(kFiller))); }

private:
    static constexpr char kFiller[] = "filler";

    QString m_path;
    QByteArray m_native;
    bool m_mounted = false;
};
