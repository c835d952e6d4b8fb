/*
 * Shows the languages that belong to one link number in a table of four columns, which a search
 * can narrow. The constructor translates the built-in lists once, sets up the columns and fills
 * the table; each click on the search button fills it again from the full lists. refreshTable
 * picks the list by link number, filters it and hands it to layOutAccents, for pairs of language
 * and accent, or to layOutNames, for plain names. Both read the table's page step to decide how to
 * spread the entries.
 */
#include "widgets/languagesupportdialog.h"

#include "ui_languagesupportdialog.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>

#include <cstring>

namespace {

// Source texts, translated in the context "LanguageSupportDialog" when a dialog is built. The
// country-named rows ("Croatia" with "Croatian") and the repeated "Punjabi" are the lists as
// the service publishes them.
const char* const kSpeechRecognition[] = {
    "Chinese", "Mandarin", "Taiwanese", "Cantonese", nullptr,
    "English", "US", "UK", "Canada", "Australia", "Ireland", "Singapore", "Hong Kong", "Ghana",
        "India", "Kenya", "New Zealand", "Nigeria", "Philippines", "Pakistan", "South Africa",
        "Tanzania", nullptr,
    "Japanese", "Japan", nullptr,
    "Korean", "Korea", nullptr,
    "Russian", "Russia", nullptr,
    "French", "France", "Canada", "Switzerland", nullptr,
    "Spanish", "Spain", "United States", "Argentina", "Mexico", "Bolivia", "Chile", "Colombia",
        "Costa Rica", "Ecuador", "El Salvador", "Guatemala", "Honduras", "Nicaragua", "Panama",
        "Paraguay", "Peru", "Puerto Rico", "Dominica", "Uruguay", "Venezuela", nullptr,
    "Galician", "Spain", nullptr,
    "Catalan", "Spain", nullptr,
    "Basque", "Spain", nullptr,
    "Portuguese", "Portugal", "Brazil", nullptr,
    "Arabic", "Egypt", "Saudi Arabia", "Jordan", "United Arab Emirates", "Bahrain", "Algeria",
        "Iraq", "Kuwait", "Morocco", "Tunisia", "Oman", "Palestine", "Qatar", "Lebanon", "Israel",
        "Yemen", nullptr,
    "German", "Germany", "Austria", "Switzerland", nullptr,
    "Italian", "Italy", "Switzerland", nullptr,
    "Dutch", "Netherlands", "Belgium", "South Africa", nullptr,
    "Danish", "Denmark", nullptr,
    "Czech", "Czech", nullptr,
    "Swedish", "Sweden", nullptr,
    "Polish", "Poland", nullptr,
    "Greek", "Greece", nullptr,
    "Bulgarian", "Bulgaria", nullptr,
    "Vietnamese", "Vietnam", nullptr,
    "Hungary", "Hungary", nullptr,
    "Slovenian", "Slovenia", nullptr,
    "Romanian", "Romania", nullptr,
    "Thai", "Thailand", nullptr,
    "Finnish", "Finland", nullptr,
    "Malaysian", "Malaysia", nullptr,
    "Ukrainian", "Ukraine", nullptr,
    "Indonesian", "Indonesia", nullptr,
    "Javanese", "Indonesia", nullptr,
    "Turkish", "Turkiye", nullptr,
    "Hindi", "India", nullptr,
    "Urdu", "Pakistan", "India", nullptr,
    "Gujarati", "India", nullptr,
    "Tamil", "India", "Sri Lanka", "Malaysia", "Singapore", nullptr,
    "Bengali", "Bangladesh", "India", nullptr,
    "Telugu", "India", nullptr,
    "Punjabi", "India", nullptr,
    "Kannada", "India", nullptr,
    "Malayalam", "India", nullptr,
    "Marathi", "India", nullptr,
    "Persian", "Iran", nullptr,
    "Cambodian", "Cambodia", nullptr,
    "Lao", "Laos", nullptr,
    "Myanmar", "Myanmar", nullptr,
    "Hebrew", "Israel", nullptr,
    "Norwegian", "Norway", nullptr,
    "Estonian", "Estonia", nullptr,
    "Filipino", "Philippines", nullptr,
    "Kazakh", "Kazakhstan", nullptr,
    "Sinhala", "Sri Lanka", nullptr,
    "Uzbek", "Uzbekistan", nullptr,
    "Nepali", "Nepal", nullptr,
    "Croatia", "Croatian", nullptr,
    "Slovakia", "Slovak", nullptr,
    "Latvia", "Latvian", nullptr,
    "Lithuania", "Lithuanian", nullptr,
    "Azerbaijani", "Azerbaijan", nullptr,
    "Icelandic", "Iceland", nullptr,
    "Armenian", "Armenia", nullptr,
    "Macedonian", "Macedonia", nullptr,
    "Bosnian", "Bosnia", nullptr,
    "Georgian", "Georgia", nullptr,
    "Serbian", "Serbia", nullptr,
    "Swahili", "Kenya", nullptr,
    "Somali", "Somalia", nullptr,
    "Pushtu", "Afghanistan", nullptr,
    "Albanian", "Albania", nullptr,
    "Maltese", "Malta", nullptr,
    "Irish", "Ireland", nullptr,
    "Welsh", "Welsh", nullptr,
};

// A flat list, one language per entry, without the nullptr marks of the grouped lists:
// translatedNames passes each entry on to the translation. The order here is the order on screen,
// and the list serves two link numbers, 20 and 22.
const char* const kTranslation[] = {
    "Chinese(Simplified)", "Chinese(Traditional)", "English", "Japanese", "Korean", "Russian",
        "French", "Spanish", "Arabic", "Portuguese", "Afrikaans", "Amharic", "Azerbaijani",
        "Bashkir", "Belarusian", "Bemba", "Bulgarian", "Bislama", "Bengali", "Bosnian", "Catalan",
        "Cebu", "Corsican", "Seychelles Creole", "Czech", "Welsh", "Danish", "German", "Evian",
        "Greek", "Esperanto", "Estonian", "Basque", "Persian", "Finnish", "Filipino", "Fiji",
        "Frisian", "Irish", "Scottish Gaelic", "Galician", "Gujarati", "Hausa", "Hawaiian",
        "Hebrew", "Hindi", "Croatian", "Haitian Creole", "Hungarian", "Armenian", "Indonesian",
        "Ibo", "Icelandic", "Italian", "Indonesian Java", "Georgian", "Kazakh", "Kekchi",
        "Congolese", "Kazakh(Cyrillic)", "Khmer", "Kannada", "Kurdish", "Kyrgyz", "Latin",
        "Luxembourg", "Luganda", "Lingala", "Lao", "Lithuanian", "Latvian", "Margash", "Malian",
        "Maori", "Macedonian", "Malayalam", "Mongolian(Cyrillic)", "Marathi", "Mountain Malian",
        "Malay", "Maltese", "Hmong", "Burmese", "Bokmar", "Nepalese", "Dutch", "Norwegian",
        "Zicheva", "Oromo", "Ossetian", "Cretaro Otomi", "Punjabi", "Papiamento", "Polish", "Lundi",
        "Romanian", "Rwandan", "Sindh German", "Sango", "Sinhala", "Slovak", "Slovenian", "Samoan",
        "Shona", "Somali", "Albanian", "Serbian", "Sesoto", "Indonesian Sunda", "Swedish",
        "Swahili", "Tamil", "Telugu", "Tajik", "Tswana", "Thai", "Tibetan", "Tigray", "Turkmen",
        "Tonga", "Papua Pichin", "Turkish", "Congga", "Tatar", "Qiwei", "Tahiti", "Udmurt",
        "Ukrainian", "Urdu", "Uygur", "Uzbek", "Vietnamese", "Vari", "South African Kosa",
        "Yiddish", "Yoruba", "Yucatan Maya", "Cantonese", "South African Zulu", "Punjabi",
        "Javanese", "Pushtu",
};

// Each text is also the key of its translation, so "Chinese (Simplified)" here and
// "Chinese(Simplified)" in the list above are two separate entries. A changed spelling shows
// untranslated until the translations have the new key.
const char* const kScreenText[] = {
    "Chinese (Simplified)", "Chinese (Traditional)", "Japanese", "Korean", "English", "French",
        "Spanish", "Portuguese", "German", "Italian", "Russian", "Dutch", "Swedish", "Danish",
        "Finnish", "Pashto", "Norwegian", "Arabic", "Vietnamese", "Albanian", "Croatian", "Czech",
        "Estonian", "Icelandic", "Irish", "Latvian", "Lithuanian", "Malaysian", "Polish",
        "Romanian", "Kazakh", "Sinhalese", "Slovak", "Slovenian", "Swahili", "Turkish", "Welsh",
        "Maltese", "Filipino", "Indonesian", "Azerbaijani", "Bulgarian", "Ukrainian", "Serbian",
        "Bengali", "Bosnian", "Kyrgyz", "Macedonian", "Persian", "Hindi", "Hungarian", "Mongolian",
        "Marathi", "Nepali", "Telugu", "Thai", "Tajik", "Uighur", "Urdu", "Uzbek", "Tamil",
        "Kannada", "Somali", "Catalan",
};

// Grouped like the speech recognition list: a language, its accents, then nullptr. A forgotten
// nullptr would turn the next language into an accent of the one before. The languages of this
// list also make up the names for time proofreading, so a group added here appears there as well.
const char* const kDubbing[] = {
    "Chinese", "Mandarin", "Taiwanese", "Cantonese", nullptr,
    "English", "US", "UK", "Canada", "Australia", "Ireland", "New Zealand", "Singapore",
        "Hong Kong", "India", "Kenya", "Nigeria", "Philippines", "South Africa", "Tanzania",
        "Welsh", "Scotland", nullptr,
    "Japanese", "Japan", nullptr,
    "Korean", "Korea", nullptr,
    "Russian", "Russia", nullptr,
    "French", "France", "Canada", "Belgium", "Switzerland", nullptr,
    "Spanish", "Spain", "United States", "Mexico", "Argentina", "Venezuela", "Bolivia", "Chile",
        "Colombia", "Costa Rica", "Cuba", "Dominica", "Ecuador", "El Salvador", "Equatorial Guinea",
        "Guatemala", "Honduras", "Nicaragua", "Panama", "Paraguay", "Peru", "Puerto Rico",
        "Uruguay", nullptr,
    "Galician", "Spain", nullptr,
    "Catalan", "Spain", nullptr,
    "Basque", "Spain", nullptr,
    "Portuguese", "Portugal", "Brazil", nullptr,
    "Arabic", "Algeria", "Bahrain", "Egypt", "Iraq", "Jordan", "Kuwait", "Lebanon", "Libya",
        "Morocco", "Oman", "Qatar", "Saudi Arabia", "Syria", "Tunisia", "United Arab Emirates",
        "Yemen", nullptr,
    "German", "Germany", "Austria", "Switzerland", nullptr,
    "Italian", "Italy", nullptr,
    "Dutch", "Netherlands", "Belgium", "South Africa", nullptr,
    "Danish", "Denmark", nullptr,
    "Czech", "Czech", nullptr,
    "Swedish", "Sweden", nullptr,
    "Polish", "Poland", nullptr,
    "Greek", "Greece", nullptr,
    "Bulgarian", "Bulgaria", nullptr,
    "Vietnamese", "Vietnam", nullptr,
    "Hungarian", "Hungary", nullptr,
    "Romanian", "Romania", nullptr,
    "Thai", "Thailand", nullptr,
    "Finnish", "Finland", nullptr,
    "Malay", "Malaysia", nullptr,
    "Ukrainian", "Ukraine", nullptr,
    "Indonesian", "Indonesia", nullptr,
    "Javanese", "Indonesia", nullptr,
    "Turkish", "Turkiye", nullptr,
    "Hindi", "India", nullptr,
    "Tamil", "India", "Malaysia", "Singapore", "Sri Lanka", nullptr,
    "Urdu", "India", "Pakistan", nullptr,
    "Bengali", "Bangladesh", "India", nullptr,
    "Gujarati", "India", nullptr,
    "Telugu", "India", nullptr,
    "Punjabi", "India", nullptr,
    "Kannada", "India", nullptr,
    "Malayalam", "India", nullptr,
    "Marathi", "India", nullptr,
    "Norwegian", "Norway", nullptr,
    "Filipino", "Philippines", nullptr,
    "Burmese", "Myanmar", nullptr,
    "Estonian", "Estonia", nullptr,
    "Hebrew", "Israel", nullptr,
    "Khmer", "Cambodia", nullptr,
    "Lao", "Laos", nullptr,
    "Mongolian", "Mongolia", nullptr,
    "Persian", "Iran", nullptr,
    "Slovenian", "Slovenia", nullptr,
    "Kazakh", "Kazakhstan", nullptr,
    "Sinhala", "Sri Lanka", nullptr,
    "Uzbek", "Uzbekistan", nullptr,
    "Nepali", "Nepal", nullptr,
    "Croatia", "Croatian", nullptr,
    "Slovakia", "Slovak", nullptr,
    "Latvia", "Latvian", nullptr,
    "Lithuania", "Lithuanian", nullptr,
    "Azerbaijani", "Azerbaijan", nullptr,
    "Icelandic", "Iceland", nullptr,
    "Armenian", "Armenia", nullptr,
    "Macedonian", "Macedonia", nullptr,
    "Bosnian", "Bosnia", nullptr,
    "Georgian", "Georgia", nullptr,
    "Serbian", "Serbia", nullptr,
    "Swahili", "Kenya", nullptr,
    "Somali", "Somalia", nullptr,
    "Pushtu", "Afghanistan", nullptr,
    "Albanian", "Albania", nullptr,
    "Maltese", "Malta", nullptr,
    "Irish", "Ireland", nullptr,
    "Welsh", "Welsh", nullptr,
};

// Part of every lookup: with another context the translations are not found and the source texts
// show.
constexpr const char* kContext = "LanguageSupportDialog";
const QColor kLanguageCellColor(0x63, 0x63, 0x63);

QString translated(const char* text)
{
    return QCoreApplication::translate(kContext, text);
}

// The region Welsh, not the language, has a translation of its own.
QString translatedAccent(const char* text)
{
    // Compared before translation, so the test works in every interface language. A null
    // disambiguation asks for the ordinary entry.
    const char* disambiguation = std::strcmp(text, "Welsh") == 0 ? "smartDubbing" : nullptr;
    return QCoreApplication::translate(kContext, text, disambiguation);
}

// N is deduced from the array itself, so the caller must pass the array and not a pointer to its
// first entry.
template <size_t N>
QStringList translatedNames(const char* const (&texts)[N])
{
    QStringList names;
    names.reserve(int(N));
    for (const char* text : texts)
        names << translated(text);
    return names;
}

// Reads the groups with one running index. For "Japanese", "Japan", nullptr, index 0 gives the
// language, index 1 its accent, and the nullptr at 2 ends the inner loop; the step after it moves
// to 3, where the next language must stand. Each group therefore needs a language that is not
// null, and two nullptr in a row are not allowed.
template <size_t N>
LanguageSupportDialog::AccentList translatedAccents(const char* const (&texts)[N])
{
    LanguageSupportDialog::AccentList pairs;
    size_t i = 0;
    while (i < N) {
        QPair<QString, QStringList> pair{translated(texts[i++]), {}};
        while (i < N && texts[i])
            pair.second << translatedAccent(texts[i++]);
        ++i;
        pairs << pair;
    }
    return pairs;
}

// Looks in the translated text, anywhere in it, and minds the case: in English "Eng" finds
// "English" but "eng" does not.
bool matches(const QString& text, const QString& search)
{
    return text.contains(search, Qt::CaseSensitive);
}

// A pair whose language matches keeps every accent; otherwise only its matching accents.
LanguageSupportDialog::AccentList filteredAccents(const LanguageSupportDialog::AccentList& pairs,
                                                  const QString& search)
{
    if (search.isEmpty())
        return pairs;
    LanguageSupportDialog::AccentList kept;
    for (const auto& pair : pairs) {
        // With English texts, "Span" matches the language Spanish and keeps all its accents,
        // whereas "Spain" matches only accents and keeps Spanish, Galician, Catalan and Basque
        // with that single accent each.
        if (matches(pair.first, search)) {
            kept << pair;
            continue;
        }
        QStringList accents;
        for (const QString& accent : pair.second) {
            if (matches(accent, search))
                accents << accent;
        }
        if (!accents.isEmpty())
            kept << qMakePair(pair.first, accents);
    }
    return kept;
}

QStringList filteredNames(const QStringList& names, const QString& search)
{
    if (search.isEmpty())
        return names;
    QStringList kept;
    for (const QString& name : names) {
        if (matches(name, search))
            kept << name;
    }
    return kept;
}

// The number of table rows the pairs take when they stand below each other, since each accent has
// its own row.
int accentCount(const LanguageSupportDialog::AccentList& pairs)
{
    int count = 0;
    for (const auto& pair : pairs)
        count += pair.second.size();
    return count;
}

// One table row per accent: the language cell filled, and coloured, only on its first accent.
struct AccentRow {
    QString language;
    QString accent;
};

QVector<AccentRow> accentRows(const LanguageSupportDialog::AccentList& pairs)
{
    QVector<AccentRow> rows;
    for (const auto& pair : pairs) {
        // Speech recognition's French gives three rows: "French" with "France", then an empty
        // language with "Canada" and with "Switzerland". A language without accents would give no
        // row.
        for (int i = 0; i < pair.second.size(); ++i)
            rows.push_back({i == 0 ? pair.first : QString(), pair.second.at(i)});
    }
    return rows;
}

QStandardItem* languageItem(const QString& language)
{
    auto* item = new QStandardItem(language);
    // An empty cell stays uncoloured, which marks where each language begins.
    if (!language.isEmpty())
        item->setBackground(QBrush(kLanguageCellColor, Qt::SolidPattern));
    return item;
}

} // namespace

LanguageSupportDialog::LanguageSupportDialog(GuideSubLinkType linkType, QWidget* parent)
    : QDialog(parent),
      ui(new Ui::LanguageSupportDialog),
      m_linkType(linkType),
      m_model(new QStandardItemModel(this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The texts are translated here and kept, so a later change of the interface language needs a
    // new dialog.
    m_speechRecognition = translatedAccents(kSpeechRecognition);
    m_translationTargetNames = translatedNames(kTranslation);
    m_translationNames = m_translationTargetNames;
    m_screenTextNames = translatedNames(kScreenText);
    m_dubbing = translatedAccents(kDubbing);
    // Must follow the filling of m_dubbing, whose languages it copies without their accents.
    for (const auto& pair : qAsConst(m_dubbing))
        m_timeProofreadNames << pair.first;
    // The model and its four columns must be in place before the first fill, because widening the
    // language columns works on existing header sections.
    setUpTable();
    refreshTable();
    showWholeSearchHint();
}

// The search box is at least as wide as its hint: the box's own size hint is the room of 17 "x"
// beside its frame, padding and margins.
void LanguageSupportDialog::showWholeSearchHint()
{
    QLineEdit* edit = ui->lineEdit;
    // Applies the style sheet first, as the font and padding measured below may come from it.
    edit->ensurePolished();
    const QFontMetrics metrics = edit->fontMetrics();
    // With a size hint of 150 and an "x" 6 wide, 150 - 102 = 48 is left for the surroundings; a
    // hint text of 200 then asks for a least width of 248.
    const int around = edit->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    edit->setMinimumWidth(metrics.horizontalAdvance(edit->placeholderText()) + around);
}

LanguageSupportDialog::~LanguageSupportDialog()
{
    // Frees only the structure of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

GuideSubLinkType LanguageSupportDialog::linkType() const
{
    return m_linkType;
}

// Connected by its name: setupUi looks for slots called on_<object>_<signal>, so renaming the
// button or this method breaks the connection silently.
void LanguageSupportDialog::on_searchButton_clicked()
{
    refreshTable();
}

// Decides both the headers in setUpTable and the way refreshTable fills the rows, so the two stay
// in step. 19 shows the speech recognition list and 24 the dubbing list.
bool LanguageSupportDialog::usesAccentLayout() const
{
    return m_linkType == 19 || m_linkType == 24;
}

// Reached only for link numbers without accents. Any number not named here gets the time
// proofreading names, so a new list needs its own case. The reference points to a member and holds
// as long as the dialog does.
const QStringList& LanguageSupportDialog::namesOfLinkType() const
{
    switch (int(m_linkType)) {
    case 20:
        return m_translationNames;
    case 21:
        return m_screenTextNames;
    case 22:
        return m_translationTargetNames;
    default:
        return m_timeProofreadNames;
    }
}

void LanguageSupportDialog::setUpTable()
{
    const QString language = tr("Language");
    const QString accent = tr("Accent");
    m_model->setHorizontalHeaderLabels(usesAccentLayout()
                                           ? QStringList{language, accent, language, accent}
                                           : QStringList{language, language, language, language});
    QTableView* view = ui->tableView;
    view->setModel(m_model);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(35);
    view->setShowGrid(false);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    QHeaderView* header = view->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Applies to all columns, so it must come before the exceptions below. The language columns
    // become Fixed, which lets resizeSection set their width, and the accent columns share what
    // remains.
    header->setSectionResizeMode(QHeaderView::Stretch);
    if (usesAccentLayout()) {
        for (int column : {0, 2}) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, 80);
        }
    }
}

void LanguageSupportDialog::refreshTable()
{
    // Removes the rows and their items but keeps the header labels, which clearing the whole model
    // would drop.
    m_model->setRowCount(0);
    // Spaces around the search text are ignored, and a box with nothing but spaces shows the full
    // list.
    const QString search = ui->lineEdit->text().trimmed();
    if (usesAccentLayout())
        layOutAccents(filteredAccents(m_linkType == 19 ? m_speechRecognition : m_dubbing, search));
    else
        layOutNames(filteredNames(namesOfLinkType(), search));
}

// A result longer than a page is split into two halves side by side, the left one never the
// shorter; a language is never split between them.
void LanguageSupportDialog::layOutAccents(const AccentList& pairs)
{
    // With the view scrolling item by item, the page step is the number of rows that fit on a
    // page. Scrolling by pixel would make it a pixel count and upset the comparison with the
    // number of accents.
    const int pageStep = ui->tableView->verticalScrollBar()->pageStep();
    const int total = accentCount(pairs);
    int leftCount = pairs.size();
    if (total > pageStep) {
        int sum = 0;
        // Adds whole languages to the left until it holds at least as many accents as remain. With
        // a page of 10 and languages of 6, 4, 3 and 3 accents, the sum 6 is less than the
        // remaining 10, but 10 is not less than 6, so two languages go left and two right.
        for (leftCount = 0; leftCount < pairs.size();) {
            sum += pairs.at(leftCount++).second.size();
            if (sum >= total - sum)
                break;
        }
    }
    const QVector<AccentRow> left = accentRows(pairs.mid(0, leftCount));
    const QVector<AccentRow> right = accentRows(pairs.mid(leftCount));
    // Counting the left rows is enough, because the right half is never longer.
    for (int row = 0; row < left.size(); ++row) {
        QList<QStandardItem*> items{languageItem(left.at(row).language),
                                    new QStandardItem(left.at(row).accent)};
        if (row < right.size())
            items << languageItem(right.at(row).language)
                  << new QStandardItem(right.at(row).accent);
        else
            items << new QStandardItem << new QStandardItem;
        m_model->appendRow(items);
    }
    widenLanguageColumns();
}

// The language columns keep their least width of 80 and widen for a longer name.
void LanguageSupportDialog::widenLanguageColumns()
{
    QTableView* view = ui->tableView;
    // Room that the item view leaves beside the text, on both sides. With a focus margin of 2 this
    // is 2 * (2 + 1) = 6, so a name 90 wide gets a column of 96, and one 60 wide stays at the
    // least width.
    const int textMargins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
    for (int column : {0, 2}) {
        // Starts afresh for each result, so the column narrows again when a search removes the
        // long names.
        int width = 80;
        for (int row = 0; row < m_model->rowCount(); ++row) {
            const QString name = m_model->index(row, column).data().toString();
            width = qMax(width, view->fontMetrics().horizontalAdvance(name) + textMargins);
        }
        view->horizontalHeader()->resizeSection(column, width);
    }
}

// Four columns filled column by column: one page deep for a short result, evenly otherwise.
void LanguageSupportDialog::layOutNames(const QStringList& names)
{
    const int pageStep = ui->tableView->verticalScrollBar()->pageStep();
    const int count = names.size();
    // With a page of 10, 25 names fit into four pages and stand 10, 10 and 5 deep, leaving the
    // fourth column empty. 45 names do not fit, so the depth is (45 + 3) / 4 = 12, rounded up, and
    // the columns hold 12, 12, 12 and 9.
    const int columnHeight = count <= 4 * pageStep ? pageStep : (count + 3) / 4;
    // The second condition stops a list shorter than the page from getting blank rows: 3 names
    // make 3 rows.
    for (int row = 0; row < columnHeight && row < count; ++row) {
        QList<QStandardItem*> items;
        for (int column = 0; column < 4; ++column) {
            // In the example of 25 names, row 5 takes the indexes 5, 15, 25 and 35; the last two
            // lie past the end and become blank cells.
            const int index = column * columnHeight + row;
            items << new QStandardItem(index < count ? names.at(index) : QString());
        }
        m_model->appendRow(items);
    }
}
