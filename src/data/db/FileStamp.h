#pragma once
// What identifies one version of a file on disk: a commit, a replacement or a deletion changes it.
// Cheap enough (one stat call) to check before every cached lookup.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>
#include <sys/stat.h>

struct FileStamp {
    bool exists = false;
    bool regular = false; // a regular file (links followed): only such a file is ever opened
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    qint64 ctimeNs = 0;
    bool operator==(const FileStamp &) const = default;

    static FileStamp of(const QByteArray &encodedPath)
    {
        struct stat st;
        if (::stat(encodedPath.constData(), &st) != 0)
            return {};
        FileStamp s;
        s.exists = true;
        s.regular = S_ISREG(st.st_mode);
        s.device = st.st_dev;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
        s.ctimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
        return s;
    }
};

// Where an in-memory copy of a database file stands: which file it was read from and that file's
// version then. Kept under its cache's lock.
struct FileCopyState {
    QString path;
    QByteArray encodedPath;
    FileStamp stamp;
    bool loaded = false;

    // Another file makes the copy stale.
    void setPath(const QString &newPath)
    {
        if (path == newPath)
            return;
        path = newPath;
        encodedPath = QFile::encodeName(newPath);
        loaded = false;
    }

    // True when the copy must be read again from `newPath`; the file's version is then taken as the
    // copy's. The stamp is taken before the read, so a change during the read is seen the next time.
    bool needsReading(const QString &newPath)
    {
        setPath(newPath);
        const FileStamp now = FileStamp::of(encodedPath);
        if (loaded && now == stamp)
            return false;
        stamp = now;
        loaded = true;
        return true;
    }
};
