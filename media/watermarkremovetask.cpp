#include "media/watermarkremovetask.h"

WatermarkRemoveTask::WatermarkRemoveTask(QObject* parent, const QString& program,
                                         const QList<QStringList>& jobs)
    : MediaJobQueue(parent, program, jobs,
                    {QStringLiteral("video_removewatermark"), QStringLiteral("remove watermark"),
                     QStringLiteral("start remove watermark")})
{
}
