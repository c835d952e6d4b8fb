#pragma once
// Pictures of a window for a reviewer: saved into the folder ZORVUE_SHOT_DIR names, when it is set.
// The window is drawn on every run all the same, so drawing it is checked each time.

#include <QPixmap>
#include <QString>

inline bool keepReviewShot(const QPixmap& shot, const QString& name)
{
    if (shot.isNull())
        return false;
    const QString folder = qEnvironmentVariable("ZORVUE_SHOT_DIR");
    return folder.isEmpty() || shot.save(folder + QLatin1Char('/') + name);
}
