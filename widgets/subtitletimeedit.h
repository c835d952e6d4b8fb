#pragma once
// Signed time editor in the subtitle notation "hh:mm:ss,zzz", with stepping of the field under the
// cursor by the arrow keys and the wheel.

#include "widgets/signedtimeedit.h"

#include <QTime>

class SubtitleTimeEdit : public SignedTimeEdit {
    Q_OBJECT
public:
    explicit SubtitleTimeEdit(QWidget* parent = nullptr);
    ~SubtitleTimeEdit() override;

    // 00:00:00.000 without a time in the text; out-of-range numbers give an invalid time.
    static QTime stringToTime(const QString& text);
    // Empty for an invalid time.
    static QString timeToString(const QTime& time);

    // Adds step to the field under the cursor, clamped to the field's range (no carry).
    void increaseAtCursor(int step);

protected:
    void wheelEvent(QWheelEvent* event) override;

    QString textForMagnitude(qint64 milliseconds) const override;
    int magnitudeOfText(const QString& text) const override;
    int hourDigits() const override;
    int fractionDigits() const override;
    QChar fractionSeparator() const override;
    const QRegularExpression& pastePattern() const override;
    void stepKey(int step) override;
};
