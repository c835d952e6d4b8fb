#pragma once
// The texts and bar values every transfer row shows for its sizes, speed and remaining time.

#include <QString>
#include <QtGlobal>

namespace TransferFigures {

// "finished/total" in formatted sizes.
QString sizeText(qint64 finished, qint64 total);
// "speed/s" in formatted sizes.
QString speedText(qint64 speed);
// "hh:mm:ss" of the whole seconds left, "More than one day" from a day on, "--" without speed.
QString remainingText(qint64 speed, qint64 finished, qint64 total);
// "finished/total speed/s remaining", as the pop-up rows show a transfer under way.
QString progressLine(qint64 speed, qint64 finished, qint64 total);
// The truncated share of maximum, 0 while the total is not positive.
int progressValue(qint64 finished, qint64 total, int maximum = 100);

} // namespace TransferFigures
