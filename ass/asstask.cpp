#include "ass/asstask.h"

#include "ass/imagetoassdrawing.h"

#include <QDebug>
#include <QElapsedTimer>

AssTask::AssTask(const QImage& image, QObject* parent) : QThread(parent), m_image(image) {}

// A running thread must not be destroyed; the conversion always ends by itself.
AssTask::~AssTask()
{
    wait();
}

void AssTask::run()
{
    QElapsedTimer timer;
    timer.start();
    emit output(imageToAssDrawing(m_image));
    qDebug() << "AssTask Cost time:" << timer.elapsed() << "milliseconds";
}
