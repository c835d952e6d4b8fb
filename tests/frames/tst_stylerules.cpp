// The style sheets reach what they are written for. Every rule that names an object ("#name")
// in any sheet of the program matches some widget of the windows a user can open, below a widget
// that carries that sheet (or, for list rows that exist only with records, a name the program
// gives); and every rule that gives a window or a stacked page its ground picks the page by its
// class, not its name, and shows that ground where the page paints itself.

#include "core/common_files.h"
#include "tests/support/windowwalker.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// One compound of a selector: "QLabel#title[long=\"true\"]:hover".
struct Compound {
    QString type; // empty or "*": any class
    bool exactType = false; // ".QLabel": that class only
    QString id;
    QList<QPair<QString, QString>> properties; // [name] or [name="value"]; value null for [name]
    bool pseudo = false; // a state or a sub-control: the rule paints only sometimes or a part
};

struct Selector {
    QString text;
    QList<Compound> compounds; // outermost first
    QList<bool> childOf; // childOf[i]: compounds[i + 1] is a direct child of compounds[i]

    bool namesObject() const
    {
        return std::any_of(compounds.cbegin(), compounds.cend(),
                           [](const Compound& compound) { return !compound.id.isEmpty(); });
    }
    bool pseudo() const
    {
        return std::any_of(compounds.cbegin(), compounds.cend(),
                           [](const Compound& compound) { return compound.pseudo; });
    }
    int specificity() const
    {
        int value = 0;
        for (const Compound& compound : compounds) {
            value += compound.id.isEmpty() ? 0 : 100;
            value += 10 * compound.properties.size();
            value += compound.type.isEmpty() || compound.type == QLatin1String("*") ? 0 : 1;
        }
        return value;
    }
};

struct Rule {
    Selector selector;
    QHash<QString, QString> declarations;
};

struct Sheet {
    QString name;
    QString head; // how a widget's own sheet is known to hold this one
    QList<Rule> rules;
};

Compound parseCompound(const QString& text)
{
    static const QRegularExpression part(
        QStringLiteral(R"((^[A-Za-z_*][\w-]*)|(\.[A-Za-z_][\w-]*)|(#[\w-]+)|(\[[^\]]*\])|(::?!?[\w-]+(\([^)]*\))?))"));
    Compound compound;
    for (auto it = part.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString piece = match.captured(0);
        if (!match.captured(1).isEmpty()) {
            compound.type = piece;
        } else if (!match.captured(2).isEmpty()) {
            compound.type = piece.mid(1);
            compound.exactType = true;
        } else if (!match.captured(3).isEmpty()) {
            compound.id = piece.mid(1);
        } else if (!match.captured(4).isEmpty()) {
            const QString inside = piece.mid(1, piece.size() - 2);
            const int equals = inside.indexOf(QLatin1Char('='));
            if (equals < 0) {
                compound.properties.append({inside.trimmed(), QString()});
            } else {
                QString value = inside.mid(equals + 1).trimmed();
                value.remove(QLatin1Char('"'));
                compound.properties.append({inside.left(equals).trimmed(), value});
            }
        } else {
            compound.pseudo = true;
        }
    }
    return compound;
}

Selector parseSelector(const QString& text)
{
    Selector selector;
    selector.text = text.simplified();
    QString spaced = selector.text;
    spaced.replace(QLatin1Char('>'), QStringLiteral(" > "));
    bool child = false;
    for (const QString& token : spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token == QLatin1String(">")) {
            child = true;
            continue;
        }
        if (!selector.compounds.isEmpty())
            selector.childOf.append(child);
        selector.compounds.append(parseCompound(token));
        child = false;
    }
    return selector;
}

QList<Rule> parseRules(QString text)
{
    static const QRegularExpression comments(QStringLiteral(R"(/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    text.remove(comments);
    QList<Rule> rules;
    int at = 0;
    while (true) {
        const int open = text.indexOf(QLatin1Char('{'), at);
        const int close = text.indexOf(QLatin1Char('}'), open);
        if (open < 0 || close < 0)
            break;
        QHash<QString, QString> declarations;
        for (const QString& line : text.mid(open + 1, close - open - 1).split(QLatin1Char(';'))) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0)
                declarations.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        for (const QString& selector : text.mid(at, open - at).split(QLatin1Char(','))) {
            if (!selector.trimmed().isEmpty())
                rules.append({parseSelector(selector), declarations});
        }
        at = close + 1;
    }
    return rules;
}

const QList<Sheet>& programSheets()
{
    static const QList<Sheet> sheets = [] {
        QList<Sheet> all;
        for (const QString& name : QDir(QStringLiteral(":/qss")).entryList({QStringLiteral("*.qss")})) {
            const QString text = Common::readTextFile(QStringLiteral(":/qss/") + name);
            all.append({name, text.trimmed().left(120), parseRules(text)});
        }
        return all;
    }();
    return sheets;
}

bool typeMatches(const QWidget* widget, const Compound& compound)
{
    if (compound.type.isEmpty() || compound.type == QLatin1String("*"))
        return true;
    for (const QMetaObject* meta = widget->metaObject(); meta; meta = meta->superClass()) {
        if (QString::fromLatin1(meta->className()).replace(QStringLiteral("::"), QStringLiteral("--"))
            == compound.type)
            return true;
        if (compound.exactType)
            return false;
    }
    return false;
}

// A rule on a state ([mute="true"]) matches whatever state the widget is in when `anyState`.
bool compoundMatches(const QWidget* widget, const Compound& compound, bool anyState)
{
    if (!typeMatches(widget, compound))
        return false;
    if (!compound.id.isEmpty() && widget->objectName() != compound.id)
        return false;
    if (anyState)
        return true;
    for (const auto& property : compound.properties) {
        const QVariant value = widget->property(property.first.toLatin1().constData());
        if (!value.isValid() || (!property.second.isNull() && value.toString() != property.second))
            return false;
    }
    return true;
}

// Whether compounds [0, last] match `widget` and its ancestors.
bool matchesFrom(const Selector& selector, int last, const QWidget* widget, bool anyState)
{
    if (!compoundMatches(widget, selector.compounds.at(last), anyState))
        return false;
    if (last == 0)
        return true;
    for (const QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (matchesFrom(selector, last - 1, up, anyState))
            return true;
        if (selector.childOf.at(last - 1))
            return false;
    }
    return false;
}

bool matches(const Selector& selector, const QWidget* widget, bool anyState = false)
{
    return !selector.compounds.isEmpty()
           && matchesFrom(selector, selector.compounds.size() - 1, widget, anyState);
}

// The names the program may give widgets that exist only with records (list rows, pop-ups of a
// task): every name a form gives and every name-like string of the code, but the names a page
// gives itself (a form's top name, its class name in any case), which the form that holds the
// page replaces with one of its own.
const QSet<QString>& namesInSources()
{
    static const QSet<QString> names = [] {
        static const QRegularExpression formName(QStringLiteral("<widget class=\"[^\"]+\" name=\"([^\"]+)\""));
        static const QRegularExpression codeName(QStringLiteral("\"([A-Za-z_][A-Za-z0-9_]*)\""));
        static const QRegularExpression className(QStringLiteral("\\bclass\\s+([A-Za-z_][A-Za-z0-9_]*)"));
        QSet<QString> given;
        QSet<QString> classes;
        const auto collect = [](const QRegularExpression& pattern, const QString& text, QSet<QString>* into,
                                bool skipFirst) {
            for (auto it = pattern.globalMatch(text); it.hasNext();) {
                const QString name = it.next().captured(1);
                if (!skipFirst)
                    into->insert(name);
                skipFirst = false;
            }
        };
        const QString root = QDir::cleanPath(QStringLiteral(ZORVUE_TEST_DATA_DIR "/../.."));
        for (const char* floor : {"app", "ass", "Frames", "player", "table", "timeline", "widgets"}) {
            QDirIterator files(root + QLatin1Char('/') + QLatin1String(floor),
                               {QStringLiteral("*.ui"), QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                               QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    continue;
                const QString text = QString::fromUtf8(file.readAll());
                if (path.endsWith(QLatin1String(".ui"))) {
                    collect(formName, text, &given, true);
                } else {
                    collect(codeName, text, &given, false);
                    collect(className, text, &classes, false);
                }
            }
        }
        QSet<QString> classNames;
        for (const QString& name : classes)
            classNames.insert(name.toLower());
        for (auto it = given.begin(); it != given.end();)
            it = classNames.contains(it->toLower()) ? given.erase(it) : std::next(it);
        return given;
    }();
    return names;
}

bool namesGivenInSources(const Selector& selector)
{
    return std::all_of(selector.compounds.cbegin(), selector.compounds.cend(), [](const Compound& compound) {
        return compound.id.isEmpty() || namesInSources().contains(compound.id);
    });
}

// The widgets whose own sheet is `sheet`, or every widget for the application's sheet.
bool carriesSheet(const QWidget* widget, const Sheet& sheet)
{
    return !sheet.head.isEmpty() && widget->styleSheet().contains(sheet.head);
}

bool reachedBy(const QWidget* widget, const Sheet& sheet)
{
    if (qApp->styleSheet().contains(sheet.head))
        return true;
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        if (carriesSheet(up, sheet))
            return true;
    }
    return false;
}

// A solid colour given as a ground; gradients, pictures and "transparent" give none.
QColor solidGround(const Rule& rule)
{
    for (const char* name : {"background-color", "background"}) {
        const QString value = rule.declarations.value(QLatin1String(name)).trimmed();
        if (value.isEmpty() || value.contains(QLatin1String("gradient")) || value.contains(QLatin1String("url(")))
            continue;
        static const QRegularExpression rgb(QStringLiteral(R"(^rgba?\(\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*(,\s*([\d.]+%?)\s*)?\))"));
        const QRegularExpressionMatch match = rgb.match(value);
        if (match.hasMatch()) {
            if (!match.captured(5).isEmpty() && match.captured(5) != QLatin1String("255"))
                return {};
            return QColor(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
        }
        const QColor colour(value.section(QLatin1Char(' '), 0, 0));
        if (colour.isValid() && colour.alpha() == 255)
            return colour;
    }
    return {};
}

// A rule written for the page itself, by its class or its name, not for every widget of a kind.
bool namesPage(const Selector& selector, const QWidget* page)
{
    const Compound& last = selector.compounds.last();
    const QString className =
        QString::fromLatin1(page->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("--"));
    return (!last.id.isEmpty() && last.id == page->objectName()) || last.type == className;
}

// The ground the sheets give `page`: its own sheet first, then its ancestors', then the
// application's; within one sheet the most specific rule, the later one of equals. `byName`
// tells whether that rule picks the page by its object name.
QColor groundGiven(const QWidget* page, QString* by, bool* byName)
{
    QList<const Sheet*> order;
    for (const QWidget* up = page; up; up = up->parentWidget()) {
        for (const Sheet& sheet : programSheets()) {
            if (carriesSheet(up, sheet) && !order.contains(&sheet))
                order.append(&sheet);
        }
    }
    for (const Sheet& sheet : programSheets()) {
        if (qApp->styleSheet().contains(sheet.head) && !order.contains(&sheet))
            order.append(&sheet);
    }
    for (const Sheet* sheet : order) {
        const Rule* best = nullptr;
        QColor ground;
        for (const Rule& rule : sheet->rules) {
            if (rule.selector.pseudo() || !namesPage(rule.selector, page) || !matches(rule.selector, page))
                continue;
            if (!rule.declarations.contains(QStringLiteral("background"))
                && !rule.declarations.contains(QStringLiteral("background-color")))
                continue;
            if (best && rule.selector.specificity() < best->selector.specificity())
                continue;
            best = &rule;
            ground = solidGround(rule);
        }
        if (best) {
            *by = sheet->name + QStringLiteral(": ") + best->selector.text;
            *byName = !best->selector.compounds.last().id.isEmpty();
            return ground;
        }
    }
    return {};
}

// What the page paints of itself, without its children; a window also its window ground.
QColor groundPainted(QWidget* page, const QColor& unpainted)
{
    QImage picture(page->size(), QImage::Format_ARGB32);
    picture.fill(unpainted);
    page->render(&picture, QPoint(), QRegion(),
                 page->isWindow() ? QWidget::DrawWindowBackground : QWidget::RenderFlags());
    QHash<QRgb, int> counts;
    for (int y = 0; y < picture.height(); y += 3) {
        for (int x = 0; x < picture.width(); x += 3)
            ++counts[picture.pixel(x, y)];
    }
    QRgb most = unpainted.rgba();
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(most))
            most = it.key();
    }
    return QColor::fromRgba(most);
}

QList<QWidget*> pagesOf(QWidget* window)
{
    QList<QWidget*> pages{window};
    for (QStackedWidget* stack : window->findChildren<QStackedWidget*>()) {
        for (int index = 0; index < stack->count(); ++index)
            pages.append(stack->widget(index));
    }
    return pages;
}

std::unique_ptr<QWidget> shownWindow(int index)
{
    std::unique_ptr<QWidget> window(walkedWindows().at(index).make());
    window->resize(window->size().expandedTo(QSize(1200, 800)));
    window->show();
    if (QTest::qWaitForWindowExposed(window.get()))
        walkSections(window.get(), [] {});
    return window;
}

} // namespace

class TestStyleRules : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void namedRulesMatch();
    void pageGroundsShow_data();
    void pageGroundsShow();
};

void TestStyleRules::initTestCase()
{
    if (!prepareWindowWalk())
        QSKIP("The windows are shown on an X server (run under xvfb-run).");
    QVERIFY(programSheets().size() > 40);
}

void TestStyleRules::namedRulesMatch()
{
    QHash<QString, QSet<QString>> unmatched; // sheet -> selectors
    for (const Sheet& sheet : programSheets()) {
        for (const Rule& rule : sheet.rules) {
            if (rule.selector.namesObject())
                unmatched[sheet.name].insert(rule.selector.text);
        }
    }
    for (int index = 0; index < walkedWindows().size(); ++index) {
        std::unique_ptr<QWidget> window = shownWindow(index);
        const QList<QWidget*> widgets = QApplication::allWidgets();
        for (const Sheet& sheet : programSheets()) {
            QSet<QString>& open = unmatched[sheet.name];
            for (const Rule& rule : sheet.rules) {
                if (!open.contains(rule.selector.text))
                    continue;
                for (const QWidget* widget : widgets) {
                    if (matches(rule.selector, widget, true) && reachedBy(widget, sheet)) {
                        open.remove(rule.selector.text);
                        break;
                    }
                }
            }
        }
    }
    QStringList dead;
    for (const Sheet& sheet : programSheets()) {
        for (const Rule& rule : sheet.rules) {
            if (unmatched.value(sheet.name).contains(rule.selector.text) && !namesGivenInSources(rule.selector))
                dead << sheet.name + QStringLiteral(": ") + rule.selector.text;
        }
    }
    dead.removeDuplicates();
    dead.sort();
    for (const QString& rule : dead)
        qWarning().noquote() << "matches nothing:" << rule;
    QVERIFY2(dead.isEmpty(), qPrintable(QStringLiteral("%1 rules match nothing").arg(dead.size())));
}

void TestStyleRules::pageGroundsShow_data()
{
    addWalkedWindowRows();
}

// A page is a window or a page of a stacked widget; a colour that appears nowhere in the
// program marks where the page paints nothing.
void TestStyleRules::pageGroundsShow()
{
    QFETCH(int, index);
    std::unique_ptr<QWidget> window = shownWindow(index);
    const QColor unpainted(0xfe, 0x01, 0xfd);
    QStringList faults;
    for (QWidget* page : pagesOf(window.get())) {
        QString rule;
        bool byName = false;
        const QColor given = groundGiven(page, &rule, &byName);
        // The name a page has is the one the form holding it gives: it reaches the page only
        // while that form keeps it, so a page is picked by its class.
        if (byName)
            faults << QStringLiteral("%1 \"%2\" by %3: picked by its name")
                          .arg(QLatin1String(page->metaObject()->className()), page->objectName(), rule);
        if (!given.isValid())
            continue;
        const QColor painted = groundPainted(page, unpainted);
        if (painted != given) {
            faults << QStringLiteral("%1 \"%2\" by %3: %4 given, %5 painted")
                          .arg(QLatin1String(page->metaObject()->className()), page->objectName(), rule,
                               given.name(), painted == unpainted ? QStringLiteral("nothing") : painted.name());
        }
    }
    for (const QString& fault : faults)
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 grounds not shown").arg(faults.size())));
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestStyleRules test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_stylerules.moc"
