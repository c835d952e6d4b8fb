#pragma once
// A folder that can be made to refuse new files, for root as well: folder permissions do not
// bind root, so as root the folder is a tmpfs of its own, mounted in a mount namespace private
// to the test process and remounted read-only. Where root may not mount, `binds()` is false.

#include "tests/support/privatemounts.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path)
        : m_path(path)
        , m_native(QFile::encodeName(path))
    {
        if (!QDir().mkpath(path))
            return;
        if (::geteuid() != 0) {
            m_mode = Mode::Permissions;
            return;
        }
        if (enterPrivateMountNamespace()
            && ::mount("tmpfs", m_native.constData(), "tmpfs", 0, "size=1m,mode=0700") == 0)
            m_mode = Mode::Mount;
    }
    ~ReadOnlyFolder()
    {
        if (m_mode == Mode::Mount)
            ::umount2(m_native.constData(), MNT_DETACH);
        else
            makeWritable();
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool binds() const { return m_mode != Mode::None; }
    QString filePath(const QString& name) const { return m_path + QLatin1Char('/') + name; }

    // New files are refused; files already there stay readable.
    bool makeReadOnly() { return setWritable(false); }
    bool makeWritable() { return setWritable(true); }

private:
    enum class Mode { None, Permissions, Mount };

    bool setWritable(bool writable)
    {
        if (m_mode == Mode::Mount)
            return ::mount("tmpfs", m_native.constData(), "tmpfs",
                           MS_REMOUNT | (writable ? 0 : MS_RDONLY), "size=1m,mode=0700")
                   == 0;
        if (m_mode == Mode::Permissions)
            return QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner
                                                     | (writable ? QFile::WriteOwner : QFile::Permissions()));
        return false;
    }

    QString m_path;
    QByteArray m_native;
    Mode m_mode = Mode::None;
};
