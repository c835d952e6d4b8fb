/*
 * Lists the terms matched in a line and turns a row's menu into clipboard writes, signals or a
 * server call. setMatchedTerms() keeps the terms and rebuilds the table from them, so a row number
 * and an index into m_terms mean the same term. The menu reads m_terms, while termTextAt() and
 * copyFirstTerm() read the table cells. setTermBaseIds() supplies the term-to-base map that
 * targeting and confirming a term look up. The hide box reports outward through showMatchedTerm,
 * and onShowMatchedTerm() is the silent way back in.
 */
#include "Frames/termbase/matchedtermdialog.h"

#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"
#include "widgets/questionbutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtDebug>

#include <algorithm>

namespace {

constexpr int kCornerInset = 50;
// The server's status of a term it still asks to be confirmed.
constexpr int kUnconfirmedStatus = 1;

QTableWidgetItem* textItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    // The editable flag is left out, so a cell can be selected but not changed.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

MatchedTermDialog::MatchedTermDialog(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_autoCopyCheck(new QCheckBox(tr("Auto copy term translation"), this))
    , m_hideCheck(new QCheckBox(tr("Close matched term"), this))
    , m_table(new QTableWidget(0, 5, this))
{
    setObjectName(QStringLiteral("MatchedTermDialog"));
    // Its own window, yet styled by the page's sheet, ground included.
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(tr("Matched terms"));
    resize(658, 238);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    m_autoCopyCheck->setObjectName(QStringLiteral("autoCopyTermTransCheck"));
    m_autoCopyCheck->setChecked(true);
    // The slot on_hideMatchedTermCheck_stateChanged() is found through this name. Renaming one
    // without the other drops the connection, with no compile error.
    m_hideCheck->setObjectName(QStringLiteral("hideMatchedTermCheck"));
    auto* help = new QuestionButton(frame);
    help->setObjectName(QStringLiteral("hideMatchedTermDescButton"));
    help->setFixedSize(12, 12);
    // The text is looked up under the context "QObject" and not this class's own, so it has to
    // match its catalogue entry there, line breaks included.
    help->setTip(QCoreApplication::translate("QObject", "After closing, you can also click \n"
                                                        "\"Show matched term\" in \"Smart base\" \n"
                                                        "to open it."));
    auto* options = new QHBoxLayout(frame);
    options->setContentsMargins(0, 0, 0, 0);
    options->addWidget(m_autoCopyCheck);
    options->addStretch();
    options->addWidget(m_hideCheck);
    options->addWidget(help);

    m_table->setObjectName(QStringLiteral("termsTable"));
    m_table->setHorizontalHeaderLabels({tr("Index"), tr("Term original"), tr("Term translation"),
                                        tr("Term status"), tr("Term operation")});
    // The first four columns take 500 pixels. The last is stretched over what remains, so its 80
    // is only a starting value.
    for (const auto& [column, width] : {std::pair{IndexColumn, 100}, {OriginalColumn, 150},
                                        {TranslationColumn, 150}, {StatusColumn, 100},
                                        {OperationColumn, 80}})
        m_table->setColumnWidth(column, width);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();

    auto* hint = new QLabel(
        tr("In the \"Translation\" input box, press \"Ctrl+Number\" to copy and paste the term "
           "translation")
            + QLatin1Char('\n')
            + tr("in the \"Original text\" input box, press \"Ctrl+Number\" to copy and paste the "
                 "term original"),
        this);
    hint->setObjectName(QStringLiteral("label"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(m_table);
    layout->addWidget(hint);

    // Has to run after the children exist and have their object names, since it searches for them
    // by name.
    QMetaObject::connectSlotsByName(this);
}

void MatchedTermDialog::on_hideMatchedTermCheck_stateChanged(int state)
{
    // The box says "close", so its state is inverted: ticked emits false, unticked emits true.
    emit showMatchedTerm(state != Qt::Checked);
}

void MatchedTermDialog::setTermBaseIds(const QMap<qint64, qint64>& termToBase)
{
    // The menu actions look the base up when they are triggered, so a map set while a menu is open
    // already counts for it.
    m_termToBase = termToBase;
}

void MatchedTermDialog::setMatchedTerms(const QList<TBCtx::Term>& terms)
{
    m_terms = terms;
    // Going through zero rows discards the old items and menu buttons, so none survives from the
    // previous line.
    m_table->setRowCount(0);
    m_table->setRowCount(terms.size());
    for (int row = 0; row < terms.size(); ++row) {
        const TBCtx::Term& term = terms.at(row);
        // The user sees numbers from 1, while termTextAt() and showTermMenu() count from 0: the
        // row shown as 1 is index 0.
        m_table->setItem(row, IndexColumn, textItem(QString::number(row + 1)));
        m_table->setItem(row, OriginalColumn, textItem(term.originalText));
        m_table->setItem(row, TranslationColumn, textItem(term.translateText));
        m_table->setItem(row, StatusColumn, textItem(term.status4TransStr));
        m_table->setItem(row, OperationColumn, textItem(QString()));
        m_table->setCellWidget(row, OperationColumn, menuButtonCell(row));
    }
}

QWidget* MatchedTermDialog::menuButtonCell(int row)
{
    // Created without a parent because setCellWidget() hands it to the table, which then owns it.
    auto* cell = new QWidget;
    // The menu picture the table's own row menus show, in place of three dots.
    auto* button = new QPushButton(QIcon(QStringLiteral(":/icons/menu.png")), QString(), cell);
    button->setObjectName(QStringLiteral("termMenuButton"));
    button->setFixedSize(50, 28);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(button);
    layout->addStretch();
    // The button remembers its row number, not its term. That holds because setMatchedTerms()
    // replaces all rows and buttons together; sorting or removing single rows would break the
    // link.
    connect(button, &QPushButton::clicked, this, [this, row] { showTermMenu(row); });
    return cell;
}

QMenu* MatchedTermDialog::showTermMenu(int row)
{
    if (row < 0 || row >= m_terms.size())
        return nullptr;
    // A copy, which the actions capture in turn, so an open menu keeps working on its term even if
    // setMatchedTerms() replaces the list meanwhile.
    const TBCtx::Term term = m_terms.at(row);
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Copy original"), this,
                    [term] { QApplication::clipboard()->setText(term.originalText); });
    menu->addAction(tr("Copy translation"), this,
                    [term] { QApplication::clipboard()->setText(term.translateText); });
    // This action and the next two only emit; changing the text or the term panel is left to the
    // receiver.
    menu->addAction(tr("Append to translation"), this,
                    [this, term] { emit appendToTranslationRequested(term.translateText); });
    menu->addAction(tr("Insert to cursor"), this,
                    [this, term] { emit insertToCursorRequested(term.translateText); });
    menu->addAction(tr("Target term"), this,
                    [this, term] { emit targetTerm(baseIdOf(term), term.id); });
    if (term.status == kUnconfirmedStatus)
        menu->addAction(tr("Confirm term"), this, [this, term] { confirmTerm(term); });
    // popup() returns at once, so the caller gets a menu that is still open. The pointer must not
    // be used after the menu has closed.
    menu->popup(QCursor::pos());
    return menu;
}

void MatchedTermDialog::confirmTerm(const TBCtx::Term& term)
{
    // The reply can arrive after the dialog is gone. The QPointer is null by then, so the error is
    // still logged but no box is opened on a dead parent.
    QPointer<MatchedTermDialog> self(this);
    ServerRequest::confirmTerms(
        baseIdOf(term), {term.id}, [](const QJsonDocument&) {},
        [self](int code, const QString& message) {
            qWarning() << "ServerRequest::confirmTerms error" << code << message;
            if (self)
                Common::informationBox(message, tr("Ok"), self);
        });
}

qint64 MatchedTermDialog::baseIdOf(const TBCtx::Term& term) const
{
    return m_termToBase.value(term.id, 0);
}

void MatchedTermDialog::setHasTerms(bool hasTerms)
{
    // Set by the caller and not derived from the rows; setMatchedTerms() leaves it as it is.
    m_hasTerms = hasTerms;
}

bool MatchedTermDialog::hasTerms() const
{
    return m_hasTerms;
}

void MatchedTermDialog::copyFirstTerm()
{
    const QString text = termTextAt(0, true);
    // An empty table or an untranslated first term gives empty text, and the clipboard then keeps
    // what it held.
    if (m_autoCopyCheck->isChecked() && !text.isEmpty())
        QApplication::clipboard()->setText(text);
}

QString MatchedTermDialog::termTextAt(int index, bool translationColumn) const
{
    const QTableWidgetItem* item =
        m_table->item(index, translationColumn ? TranslationColumn : OriginalColumn);
    return item ? item->text() : QString();
}

// The page's switch calls this; answering with `showMatchedTerm`, which clicks that switch,
// would toggle it back and forth without end.
void MatchedTermDialog::onShowMatchedTerm(bool show)
{
    const QSignalBlocker blocker(m_hideCheck);
    m_hideCheck->setChecked(!show);
}

// Shown again where the user left it; the first time near the parent's bottom-right corner.
void MatchedTermDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Before the first hide the remembered rectangle is a default QRect, which is not valid, so
    // the corner placement below is used.
    if (m_lastGeometry.isValid() && isOnAnyScreen(m_lastGeometry)) {
        setGeometry(m_lastGeometry);
        return;
    }
    m_lastGeometry = QRect();
    QRect area;
    if (parentWidget())
        area = QRect(parentWidget()->mapToGlobal(QPoint(0, 0)), parentWidget()->size());
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::right() is the last pixel inside, hence the + 1. With a parent 1000 wide at x = 0 and
    // a frame 660 wide, x is 999 - 50 - 660 + 1 = 290; the frame covers 290 to 949 and leaves 50
    // pixels free.
    move(area.right() - kCornerInset - frame.width() + 1,
         area.bottom() - kCornerInset - frame.height() + 1);
}

// A place remembered on a screen that has since gone would put the window out of reach.
bool MatchedTermDialog::isOnAnyScreen(const QRect& geometry)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Touching one screen is enough, so a window that was partly off the edge returns to the same
    // place.
    return std::any_of(screens.begin(), screens.end(),
                       [&](const QScreen* screen) { return screen->geometry().intersects(geometry); });
}

void MatchedTermDialog::hideEvent(QHideEvent* event)
{
    // geometry() leaves out the window frame, as setGeometry() in showEvent() expects. With
    // frameGeometry() the window would shift and grow at each reopening.
    m_lastGeometry = geometry();
    QWidget::hideEvent(event);
}
