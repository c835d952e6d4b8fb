#pragma once
// Converts one picture into ASS drawing text on a thread of its own.

#include <QImage>
#include <QThread>

class AssTask : public QThread
{
    Q_OBJECT

public:
    AssTask(const QImage& image, QObject* parent);
    ~AssTask() override;

signals:
    // Empty when the picture is too large to convert.
    void output(const QString& content);

protected:
    void run() override;

private:
    const QImage m_image;
};
