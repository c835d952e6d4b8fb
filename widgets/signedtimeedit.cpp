/*
 * Turns keys, input-method text and pastes into replacements of the whole text of a fixed-width
 * time. The digits on screen are the stored magnitude and the sign button's caption is the stored
 * sign, so value() parses both anew. A subclass supplies the layout, and setValue calls
 * magnitudeSet before textForMagnitude so that the width is settled before the text is made.
 * Typing, erasing and pasting place the cursor after setText, because QLineEdit::setText moves it
 * to the end.
 */
#include "widgets/signedtimeedit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTime>

#include <climits>

namespace {

// Besides being captions these are the stored sign: value() and paste() compare the button's text
// with plusSign.
const QLatin1String plusSign("+");
const QLatin1String minusSign("-");

bool isSeparator(QChar c)
{
    return c == QLatin1Char(':') || c == QLatin1Char(',') || c == QLatin1Char('.');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Hours, minutes and seconds of one or two digits and a fraction of one to three digits, the
// fraction read as whole milliseconds ("5" is 5 ms); -1 when the whole text is no such time.
int pastedMilliseconds(const QString& text)
{
    static const QRegularExpression time(QRegularExpression::anchoredPattern(
        QStringLiteral("(\\d{1,2}):(\\d{1,2}):(\\d{1,2})[,.](\\d{1,3})")));
    // "1:02:03,5" gives 3600000 + 120000 + 3000 + 5 = 3723005 ms. The match is anchored and the
    // text is not trimmed, so a leading blank or a final line break makes it fail.
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return -1;
    const QTime parsed(match.captured(1).toInt(), match.captured(2).toInt(),
                       match.captured(3).toInt(), match.captured(4).toInt());
    // Two digits also let through 24 hours or 75 minutes; QTime finds those invalid and the result
    // is -1.
    return parsed.isValid() ? parsed.msecsSinceStartOfDay() : -1;
}

} // namespace

SignedTimeEdit::SignedTimeEdit(QWidget* parent)
    : QLineEdit(parent), m_signButton(new QPushButton(plusSign, this))
{
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setAlignment(Qt::AlignCenter);
    m_signButton->hide();
    // Without a cursor of its own the button would inherit the text cursor of the line edit.
    m_signButton->setCursor(Qt::ArrowCursor);
    connect(m_signButton, &QPushButton::clicked, this, &SignedTimeEdit::switchSign);
}

SignedTimeEdit::~SignedTimeEdit() = default;

void SignedTimeEdit::setValue(int milliseconds)
{
    // Widened before qAbs, since the magnitude of INT_MIN does not fit in an int.
    const qint64 magnitude = qAbs(qint64(milliseconds));
    // Set before the text: setText emits valueChanged, and a slot that calls value() must find the
    // new sign.
    m_signButton->setText(milliseconds < 0 ? minusSign : plusSign);
    magnitudeSet(magnitude);
    setText(textForMagnitude(magnitude));
}

int SignedTimeEdit::value() const
{
    const int magnitude = magnitudeOfText(text());
    return m_signButton->text() == plusSign ? magnitude : -magnitude;
}

void SignedTimeEdit::reset()
{
    // Zero is not negative, so this also returns the sign to "+".
    setValue(0);
}

void SignedTimeEdit::setSignVisible(bool visible)
{
    m_signButton->setVisible(visible);
}

bool SignedTimeEdit::isSignVisible() const
{
    // QWidget::isVisible also depends on the parents, so this is false while the editor itself is
    // not shown, even after setSignVisible(true).
    return m_signButton->isVisible();
}

void SignedTimeEdit::setText(const QString& text)
{
    // Compared first, because the base call overwrites the old text.
    const bool changed = text != QLineEdit::text();
    QLineEdit::setText(text);
    if (changed)
        emit valueChanged();
}

QString SignedTimeEdit::shapedText() const
{
    // Two hour digits, a comma and three fraction digits give "00:00:00,000", and a current text
    // must have the same 12 characters.
    const QString zero = QString(hourDigits(), QLatin1Char('0')) + QLatin1String(":00:00")
                         + fractionSeparator() + QString(fractionDigits(), QLatin1Char('0'));
    const QString current = text();
    if (current.size() != zero.size())
        return zero;
    for (int i = 0; i < zero.size(); ++i) {
        // Only the shape is tested, not the range: "99:99:99,999" passes.
        const bool fits = isSeparator(zero[i]) ? current[i] == zero[i] : isAsciiDigit(current[i]);
        if (!fits)
            return zero;
    }
    return current;
}

void SignedTimeEdit::insertDigit(int character)
{
    const QChar digit(character);
    // The read-only flag holds back the user's typing but not QLineEdit::setText, so each editing
    // method tests it.
    if (isReadOnly() || !isAsciiDigit(digit))
        return;
    // With two hour digits and three fraction digits: minuteTens 3, secondTens 6, fractionStart 9,
    // end 12.
    const int hours = hourDigits();
    const int minuteTens = hours + 1;
    const int secondTens = hours + 4;
    const int fractionStart = hours + 7;
    const int end = fractionStart + fractionDigits();
    // A selection is not deleted; typing overwrites from its start, one digit at a time.
    const int position = hasSelectedText() ? selectionStart() : cursorPosition();
    if (position >= end)
        return;

    QString shaped = shapedText();
    int writeAt = position;
    int cursorAfter = position + 1;
    bool write = true;
    // Two-digit hours are kept within 00 to 23 by zeroing the other digit: a 2 typed over the 1 of
    // "19" gives "20". A first digit above 2 is dropped and the cursor stays.
    if (hours == 2 && position == 0) {
        if (digit > QLatin1Char('2'))
            return;
        if (digit == QLatin1Char('2') && shaped[1] >= QLatin1Char('4'))
            shaped[1] = QLatin1Char('0');
    } else if (hours == 2 && position == 1) {
        // A 7 typed over the 3 of "23" gives "07".
        if (shaped[0] == QLatin1Char('2') && digit >= QLatin1Char('4'))
            shaped[0] = QLatin1Char('0');
    } else if (position == minuteTens - 1 || position == minuteTens || position == secondTens - 1
               || position == secondTens) {
        // A colon types into the tens after it; tens above 5 are skipped.
        writeAt = position == minuteTens - 1 || position == minuteTens ? minuteTens : secondTens;
        cursorAfter = writeAt + 1;
        // A 7 typed at the minute tens changes no digit there, yet the cursor still moves on to
        // the units.
        write = digit <= QLatin1Char('5');
    } else if (position == fractionStart - 1) {
        // The separator before the fraction types into the first fraction digit.
        writeAt = fractionStart;
        cursorAfter = fractionStart + 1;
    }
    if (write)
        shaped[writeAt] = digit;
    setText(shaped);
    setCursorPosition(cursorAfter);
}

void SignedTimeEdit::removeDigit()
{
    const int position = cursorPosition();
    if (isReadOnly() || position == 0)
        return;
    QString edited = text();
    // The digit becomes 0 instead of going away, which keeps the length: Backspace after the 4 of
    // "12:34" gives "12:30". Over a separator only the cursor moves.
    if (!isSeparator(edited[position - 1]))
        edited[position - 1] = QLatin1Char('0');
    setText(edited);
    setCursorPosition(position - 1);
}

void SignedTimeEdit::paste()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (isReadOnly() || !data || !data->hasText())
        return;
    const QString pasted = data->text();
    // A text has to pass twice: the subclass's pattern first, then pastedMilliseconds, which wants
    // the whole text to be a time.
    if (!pastePattern().match(pasted).hasMatch())
        return;
    const int milliseconds = pastedMilliseconds(pasted);
    if (milliseconds < 0)
        return;
    // Pasted text carries no sign, so the button's is kept, except that a pasted zero shows "+".
    setValue(m_signButton->text() == plusSign ? milliseconds : -milliseconds);
    setCursorPosition(0);
}

void SignedTimeEdit::magnitudeSet(qint64) {}

int SignedTimeEdit::magnitudeOf(const QString& hours, const QTime& withinHour)
{
    constexpr qint64 millisecondsPerHour = 3600000;
    if (!withinHour.isValid())
        return 0;
    bool fits = false;
    const qint64 wholeHours = hours.toLongLong(&fits);
    // INT_MAX / 3600000 is 596, so 597 hours already return INT_MAX. The test comes before the
    // multiplication, which therefore cannot overflow.
    if (!fits || wholeHours > INT_MAX / millisecondsPerHour)
        return INT_MAX;
    // 596 hours are 2145600000 ms; another 59:59,999 would pass INT_MAX, hence the minimum.
    return int(qMin(wholeHours * millisecondsPerHour + withinHour.msecsSinceStartOfDay(),
                    qint64(INT_MAX)));
}

void SignedTimeEdit::stepKey(int) {}

void SignedTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier
        && (event->key() == Qt::Key_A || event->key() == Qt::Key_C || event->key() == Qt::Key_V)) {
        if (event->key() == Qt::Key_A)
            selectAll();
        else if (event->key() == Qt::Key_C)
            QLineEdit::keyPressEvent(event);
        else
            paste();
        event->accept();
        return;
    }
    // Other combinations, such as Ctrl+X or Ctrl+Z, are swallowed here, since the base class would
    // cut or undo and break the fixed shape. Keypad digits carry KeypadModifier and must get
    // through.
    if (modifiers & ~Qt::KeypadModifier) {
        event->accept();
        return;
    }
    // Qt::Key_0 to Qt::Key_9 equal the character codes of '0' to '9', so the key goes to
    // insertDigit unchanged.
    const int key = event->key();
    if (key == Qt::Key_Space)
        cursorForward(false);
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        insertDigit(key);
    else if (key == Qt::Key_Backspace)
        removeDigit();
    else if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Left || key == Qt::Key_Right)
        QLineEdit::keyPressEvent(event);
    else if (key == Qt::Key_Up)
        stepKey(1);
    else if (key == Qt::Key_Down)
        stepKey(-1);
    // The owner also hears every key, e.g. Enter to accept its dialog.
    event->ignore();
}

void SignedTimeEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // A square with a margin of 3 pixels: a height of 26 gives a side of 20.
    const int side = height() - 6;
    m_signButton->setGeometry(3, 3, side, side);
}

void SignedTimeEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Looked up in QLineEdit's own translation context to match the entries Qt made. They are
    // compared with contains() because Qt may append the shortcut to the text.
    const QStringList editing = {QLineEdit::tr("Cu&t"), QLineEdit::tr("Delete"),
                                 QLineEdit::tr("&Redo"), QLineEdit::tr("&Undo")};
    for (QAction* action : menu->actions()) {
        for (const QString& text : editing) {
            if (action->text().contains(text)) {
                menu->removeAction(action);
                break;
            }
        }
    }
    menu->popup(event->globalPos());
}

void SignedTimeEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    // Only the first committed character counts. The base class is not called, so composed text
    // cannot enter past insertDigit.
    if (!committed.isEmpty() && isAsciiDigit(committed[0]))
        insertDigit(committed[0].unicode());
    event->accept();
}

void SignedTimeEdit::switchSign()
{
    m_signButton->setText(m_signButton->text() == plusSign ? minusSign : plusSign);
}
