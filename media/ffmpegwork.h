#pragma once
// One ffmpeg job, and the probe of the hardware video encoders this machine offers.

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class FFmpegWork : public QObject {
    Q_OBJECT
public:
    // Empties the list and starts one background test encode per candidate; returns at once.
    static void detectHardwareEncoders();
    // (codec family: 0 H.264, 1 HEVC; encoder name) in the order the test encodes succeeded.
    static QList<QPair<int, QString>> hardwareEncoders();
    // The first detected encoder of the codec family; empty when none was detected.
    static QString hardwareEncoder(int videoCodecId);
};
