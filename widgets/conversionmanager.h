#pragma once
// Links the unit fields of one converter tab: typing a number into one rewrites every other
// field with the same quantity in its unit. A value v of a field means v x multiplier + addend
// base units.

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class QRegularExpressionValidator;

class ConversionManager : public QObject {
    Q_OBJECT
public:
    explicit ConversionManager(QObject* parent = nullptr);

    void addEdit(QLineEdit* edit, double multiplier, double addend);
    // Fixed with 8 decimals, trailing zeros and a trailing point removed.
    static QString formatNumber(double value);

public slots:
    void onLineEditTextEdited(const QString& text);

private:
    QList<QLineEdit*> m_edits;
    QRegularExpressionValidator* m_validator;
};
