#pragma once
// What the transfer relay hands on to the transfer page: showing or opening a transferred file.

#include <QString>

class FileTransferOperatorInterface {
public:
    virtual void viewFile(const QString& path) = 0;
    virtual void openFile(const QString& path) = 0;

protected:
    // The relay never owns what registers with it.
    ~FileTransferOperatorInterface() = default;
};
