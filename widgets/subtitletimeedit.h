#pragma once
// Signed time editor in the subtitle notation "hh:mm:ss,zzz", with stepping of the field under the
// cursor by the arrow keys and the wheel. Like the formats, it carries times of a day and more:
// the hours take as many digits as they need, two at least.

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

    void magnitudeSet(qint64 milliseconds) override;
    // Up to the largest value, INT_MAX ms (596:31:23,647); a text past it reads as that.
    QString textForMagnitude(qint64 milliseconds) const override;
    int magnitudeOfText(const QString& text) const override;
    int hourDigits() const override;
    int fractionDigits() const override;
    QChar fractionSeparator() const override;
    const QRegularExpression& pastePattern() const override;
    void stepKey(int step) override;

private:
    int m_hourDigits = 2;
};
