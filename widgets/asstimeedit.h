#pragma once
// Signed time editor in the ASS notation "h:mm:ss.zz" (hundredths; the hours take as many digits
// as they need, one at least, so times of a day and more show too). The thousandth is dropped,
// not rounded.

#include "widgets/signedtimeedit.h"

#include <QTime>

class AssTimeEdit : public SignedTimeEdit {
    Q_OBJECT
public:
    explicit AssTimeEdit(QWidget* parent = nullptr);
    ~AssTimeEdit() override;

    // The fourth number is hundredths; 00:00:00.000 without a time in the text.
    static QTime stringToTime(const QString& text);
    // Empty for an invalid time.
    static QString timeToString(const QTime& time);

protected:
    void magnitudeSet(qint64 milliseconds) override;
    QString textForMagnitude(qint64 milliseconds) const override;
    int magnitudeOfText(const QString& text) const override;
    int hourDigits() const override;
    int fractionDigits() const override;
    QChar fractionSeparator() const override;
    const QRegularExpression& pastePattern() const override;

private:
    int m_hourDigits = 1;
};
