#pragma once
// Common ground of the fixed-format, overwrite-only time editors: digits are typed over the text,
// separators never go away, and a sign button inside the editor makes the value negative. A
// read-only editor takes no typing, stepping or paste.

#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>

class QPushButton;

class SignedTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SignedTimeEdit(QWidget* parent = nullptr);
    ~SignedTimeEdit() override;

    void setValue(int milliseconds);
    // The magnitude shown, negated while the sign button shows "-".
    int value() const;
    void reset();
    void setSignVisible(bool visible);
    bool isSignVisible() const;
    // Emits valueChanged only when the digits really change.
    void setText(const QString& text);

    void insertDigit(int character);
    void removeDigit();

signals:
    void valueChanged();

public slots:
    // Hides QLineEdit::paste, so the context menu's Paste entry validates too.
    void paste();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

    // Runs before the text of a new magnitude is made.
    virtual void magnitudeSet(qint64 milliseconds);
    // Text of a magnitude in ms; empty when the editor cannot show it.
    virtual QString textForMagnitude(qint64 milliseconds) const = 0;
    virtual int magnitudeOfText(const QString& text) const = 0;
    virtual int hourDigits() const = 0;
    virtual int fractionDigits() const = 0;
    virtual QChar fractionSeparator() const = 0;
    virtual const QRegularExpression& pastePattern() const = 0;
    // Up and Down arrive here; the base does nothing with them.
    virtual void stepKey(int step);

    // The current text when it has the editor's shape, else a zero time of that shape, so typing
    // into an empty editor (a value it cannot show) starts from zero.
    QString shapedText() const;
    // The magnitude of an hours number and the time within the hour: 0 for an invalid time;
    // hours past the largest value, INT_MAX ms, read as it, even those too long for a number.
    static int magnitudeOf(const QString& hours, const QTime& withinHour);

private:
    void switchSign();

    QPushButton* m_signButton;
};
