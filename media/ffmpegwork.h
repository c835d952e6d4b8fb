#pragma once
// One ffmpeg job, and the probe of the hardware video encoders this machine offers.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class FFmpegWork : public QObject {
    Q_OBJECT
public:
    static void detectHardwareEncoders();
};
