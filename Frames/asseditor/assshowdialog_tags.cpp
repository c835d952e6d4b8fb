// The line editor's tag writer: how each control writes its tag into the line's texts (or an
// attribute into the line), where a line-level tag goes, and how the line is loaded back.
#include "Frames/asseditor/assshowdialog.h"
#include "ui_assshowdialog.h"

#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "formats/assparser.h"
#include "table/subtitlemodelbase.h"
#include "widgets/common_boxes.h"

#include <QJsonObject>
#include <QKeyEvent>
#include <QListView>

namespace {

const QString kNewLineTag = QStringLiteral("\\N");

// The editors show a break as \N while m_line and the model hold a line feed. This and
// withLineFeeds convert at that border, and text compared with m_line has to be in the line feed
// form.
QString withTagBreaks(QString text)
{
    return text.replace(QLatin1Char('\n'), kNewLineTag);
}

QString withLineFeeds(QString text)
{
    return text.replace(kNewLineTag, QStringLiteral("\n"));
}

// Up to six significant digits without trailing zeros: 100 gives "100" and 12.5 gives "12.5".
QString doubleText(double value)
{
    return QString::number(value, 'g', 6);
}

// For these tags recordTagOperation stores the previous value beside the new one, which
// loadLineControls needs to set the control after an undo.
bool isRememberedTag(const QString& tag)
{
    return tag == QLatin1String("bord") || tag == QLatin1String("shad")
           || tag == QLatin1String("blur") || tag == QLatin1String("an");
}

// Tags whose value is also kept in tagProperties, from where loadLineControls and lineColor read
// it. Other tags, apart from the remembered ones, go only into the list of edits.
bool isStoredTag(const QString& tag)
{
    static const QStringList stored{"fn", "fs", "fsp", "c1", "c2", "c3", "c4",
                                    "a1", "a2", "a3", "a4"};
    return stored.contains(tag);
}

// Keys that live in the line's ASS fields. applyLineAttribute stores them for horizontal and
// vertical lines alike, while other line-level keys need a vertical line.
bool isAssField(const QString& key)
{
    static const QStringList fields{"Style", "Layer", "Effect", "MarginL", "MarginR", "MarginV"};
    return fields.contains(key);
}

QString visibleText(const QJsonArray& segments)
{
    QString text;
    for (const QJsonValue& segment : segments)
        text += segment.toObject().value(QLatin1String("text")).toString();
    return text;
}

// The blocker keeps text set by the program from being handled as typed text.
void setEditorText(QPlainTextEdit* editor, const QString& text)
{
    const QSignalBlocker blocker(editor);
    editor->setPlainText(withTagBreaks(text));
}

void setSpinText(QSpinBox* box, int value)
{
    box->setValue(value);
}

// The whole number after the text's first "\an". The value map holds only its first digit, which
// would check a button for a typed \an12.
QString writtenAlignment(const QString& text)
{
    // For "{\an12}" this gives "12"; an \an without digits gives an empty string, as does a text
    // without the tag.
    const int at = text.indexOf(QLatin1String("\\an"));
    if (at < 0)
        return QString();
    int end = at + 3;
    while (end < text.size() && text.at(end) >= QLatin1Char('0') && text.at(end) <= QLatin1Char('9'))
        ++end;
    return text.mid(at + 3, end - at - 3);
}

} // namespace

// These signals also fire when code sets a value, not only the user, so code that loads the
// controls has to block them first.
void AssShowDialog::connectTagControls()
{
    connect(ui->fontComboWin, &QFontComboBox::currentFontChanged, this,
            &AssShowDialog::onFontFamilyChanged);
    connect(ui->fontSizeSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &AssShowDialog::onFontSizeChanged);
    connect(ui->fontSpacingSpin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &AssShowDialog::onFontSpacingChanged);
    connect(ui->primaryButton, &ColorButton::colorChanged, this, &AssShowDialog::onOneColorChanged);
    connect(ui->secondaryButton, &ColorButton::colorChanged, this,
            &AssShowDialog::onTwoColorChanged);
    connect(ui->threeColorButton, &ColorButton::colorChanged, this,
            &AssShowDialog::onThreeColorChanged);
    connect(ui->fourColorButton, &ColorButton::colorChanged, this,
            &AssShowDialog::onFourColorChanged);
    connect(ui->fscxSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &AssShowDialog::onFscxChanged);
    connect(ui->fscySpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &AssShowDialog::onFscyChanged);
    connect(ui->frzSpin, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            &AssShowDialog::onFrzChanged);
    // A change of button toggles twice, once for the old button and once for the new;
    // onAlignmentToggled acts on the checked one alone.
    connect(ui->alignButtonGroup, &QButtonGroup::idToggled, this,
            &AssShowDialog::onAlignmentToggled);
}

QJsonArray AssShowDialog::parsedSegments(const QString& text)
{
    return AssParser::parseText(text).value(QLatin1String("parsed")).toArray();
}

QString AssShowDialog::compiledText(const QJsonArray& segments)
{
    // Trimming happens while breaks are still written as \N, so spaces at the ends are cut but a
    // break there survives as a line feed.
    return withLineFeeds(AssParser::segmentsToStrings(segments).join(QString()).trimmed());
}

// The old entry becomes null rather than being removed, so segment positions stay put.
QJsonValue AssShowDialog::writeTag(QJsonArray& tags, const QString& tag, const QString& value)
{
    // Collects the replaced value, which decides the toggles below and is returned. With several
    // entries of the same tag the last one counts.
    QJsonValue old;
    for (int i = 0; i < tags.size(); ++i) {
        const QJsonObject object = tags.at(i).toObject();
        if (object.size() == 1 && object.contains(tag)) {
            old = object.value(tag);
            tags.replace(i, QJsonValue());
        }
    }
    QJsonValue written;
    if (tag == QLatin1String("pos") || tag == QLatin1String("org") || tag == QLatin1String("move")) {
        // "960.0:540.0" becomes the array [960, 540]; move gives four numbers the same way.
        QJsonArray numbers;
        for (const QString& number : value.split(QLatin1Char(':')))
            numbers.append(number.toDouble());
        written = numbers;
    } else if (tag == QLatin1String("fn") || tag == QLatin1String("fs")
               || (tag.size() == 2 && (tag.at(0) == QLatin1Char('c') || tag.at(0) == QLatin1Char('a'))
                   && tag.at(1).isDigit())) {
        // Font name, font size, colours c1 to c4 and alphas a1 to a4 stay text, exactly as given.
        written = value;
    } else if (tag == QLatin1String("frz") || tag == QLatin1String("fscx")
               || tag == QLatin1String("fscy") || tag == QLatin1String("fsp")) {
        written = value.toDouble();
    } else if (tag == QLatin1String("b") || tag == QLatin1String("i") || tag == QLatin1String("u")
               || tag == QLatin1String("s")) {
        // Toggles ignore the value passed in: 1 becomes 0, and anything else, including no earlier
        // entry, becomes 1.
        written = old.toInt() == 1 ? 0 : 1;
    } else {
        // The rest, such as an, bord, shad and blur, are whole numbers; a text that does not parse
        // as one is written as 0.
        written = value.toInt();
    }
    // The new entry goes last, behind the tags already in the block.
    tags.append(QJsonObject{{tag, written}});
    return old;
}

void AssShowDialog::recordTagOperation(const QString& tag, const QString& value)
{
    if (isRememberedTag(tag)) {
        int previous = m_lastAlign;
        if (tag == QLatin1String("bord"))
            previous = m_lastBord;
        else if (tag == QLatin1String("shad"))
            previous = m_lastShad;
        else if (tag == QLatin1String("blur"))
            previous = m_lastBlur;
        // The edit holds old and new value: a border going from 2 to 3 is recorded as "2", "3".
        // Undo later reads the first and redo the second.
        m_line.tagPropertyEdits.append(
            qMakePair(tag, QVariant(QStringList{QString::number(previous), value})));
        m_line.tagProperties.insert(tag, value);
        return;
    }
    // Only the new value is recorded, so after an undo of such a tag there is no pair to read.
    m_line.tagPropertyEdits.append(qMakePair(tag, QVariant(value)));
    if (isStoredTag(tag))
        m_line.tagProperties.insert(tag, value);
}

QString AssShowDialog::joinedEditorText() const
{
    const QString up = ui->textEditUp->toPlainText();
    const QString down = ui->textEditDown->toPlainText();
    // With one side empty the other is returned alone, without a stray \N.
    if (up.isEmpty() || down.isEmpty())
        return up + down;
    return up + kNewLineTag + down;
}

// Entry point for a tag change. Without a valid row it only asks for a frame, with text in either
// editor it goes on to processEditorAss, and with both empty it clears the line.
void AssShowDialog::applyTag(bool interactive, const QString& tag, const QString& value)
{
    if (!hasValidRow()) {
        requestFrameLater(false, false);
        return;
    }
    if (!joinedEditorText().isEmpty()) {
        processEditorAss(interactive, tag, value);
        return;
    }
    // Pieces, ruby items and the ruby flag must go together with the text, or the row would be
    // sent with marks for characters it no longer has.
    m_line.ext.translationPieces.clear();
    m_line.ext.originalPieces.clear();
    m_line.ext.ruby.setItems({});
    m_line.hasRuby = false;
    emitModifiedRow(QString(), QString());
    requestFrameLater(true, false);
    rememberControlValues();
}

// Writes a tag into the texts, or with an empty tag takes over what was typed. Both editors are
// parsed, the tag goes to a line-level place or to the caret, and a real difference updates the
// pieces, m_line and the row.
void AssShowDialog::processEditorAss(bool interactive, const QString& tag, const QString& value)
{
    DialogTextEdit* editor = currentEditor();
    const bool editorIsTranslation = editor == translationEditor();
    QJsonArray translation = parsedSegments(translationEditor()->toPlainText());
    QJsonArray original = parsedSegments(originalEditor()->toPlainText());
    const QString current = editor->toPlainText();
    QJsonArray parsed = parsedSegments(current);
    const QTextCursor cursor = editor->textCursor();
    const int position = cursor.position();
    bool inText = false;
    const int segment = AssParser::segmentAtPosition(parsed, position, inText);

    static const QStringList positionTags{"pos", "org", "move"};
    static const QStringList rotationTags{"frx", "fry", "frz"};
    static const QStringList scaleTags{"fscx", "fscy", "fsp"};
    // Position and rotation tags belong to the whole line wherever the caret is. Scale and spacing
    // do so only while the caret is not in visible text; inside text they apply from the caret on.
    const bool lineLevel = positionTags.contains(tag) || rotationTags.contains(tag)
                           || (scaleTags.contains(tag) && !inText);
    bool inserted = false;
    QString newTranslation;
    QString newOriginal;
    QString editorText; // the current editor's new text, with "\N"
    if (lineLevel) {
        // A position tag may stand once in the whole line, so it is taken out of both texts. The
        // other line-level tags use the keepLater mode.
        if (positionTags.contains(tag))
            placePositionTag(translation, original, tag, value);
        else
            placeLineTag(translation, original, tag, value, {}, true);
        newTranslation = compiledText(translation);
        newOriginal = compiledText(original);
    } else {
        // In visible text a new tag block is made for this one tag; otherwise the tag is written
        // into the segment the caret is in.
        if (inText && !tag.isEmpty()) {
            QJsonArray tags;
            writeTag(tags, tag, value);
            const QString block = QLatin1Char('{')
                                  + AssParser::tagsToText(tags, QStringLiteral("tags"), 0)
                                  + QLatin1Char('}');
            editorText = current;
            editorText.replace(cursor.selectionStart(),
                               cursor.selectionEnd() - cursor.selectionStart(), block);
            inserted = true;
        } else {
            // An empty tag or a segment out of range changes nothing, and the text is only
            // compiled again.
            if (!tag.isEmpty() && segment >= 0 && segment < parsed.size()) {
                QJsonObject object = parsed.at(segment).toObject();
                QJsonArray tags = object.value(QLatin1String("tags")).toArray();
                writeTag(tags, tag, value);
                object.insert(QStringLiteral("tags"), tags);
                parsed.replace(segment, object);
            }
            editorText = withTagBreaks(compiledText(parsed));
        }
        // The other editor's text is passed on as it stands, without being compiled again.
        const QString other = (editorIsTranslation ? originalEditor() : translationEditor())
                                  ->toPlainText();
        newTranslation = withLineFeeds(editorIsTranslation ? editorText : other);
        newOriginal = withLineFeeds(editorIsTranslation ? other : editorText);
    }

    // Compared while m_line still holds the old text. Without a translation language the original
    // alone decides, and an unchanged line ends here without a signal.
    const bool originalChanged = newOriginal != m_line.ext.original;
    const bool translationChanged = newTranslation != m_line.ext.translation;
    if (hasTranslationLanguage() ? !originalChanged && !translationChanged : !originalChanged)
        return;
    // Freshly parsed pieces know nothing of the rubies, so the marks on the old characters are
    // carried over. The old pieces are read before being replaced.
    if (originalChanged)
        m_line.ext.originalPieces = carryCharMarksOverEdit(
            m_line.ext.originalPieces, AssParser::parseTextPieces(newOriginal));
    if (translationChanged)
        m_line.ext.translationPieces = carryCharMarksOverEdit(
            m_line.ext.translationPieces, AssParser::parseTextPieces(newTranslation));
    // Taken from the new pieces, so it has to follow the carrying over; an edit that removed the
    // last marked character clears the flag.
    if (originalChanged)
        m_line.hasRuby = hasRubyMark(m_line.ext.originalPieces);
    // The signal sends m_line along, so pieces and ruby flag have to be up to date by now.
    emitModifiedRow(newTranslation, newOriginal);

    if (originalChanged || !m_model) {
        loadRubyPage(m_line);
        updateOriginalReadOnly(m_line);
    } else {
        SubCtx::SubtitleDialog row = m_model->dialogAt(m_currentRow);
        row.ext.original = withLineFeeds(originalEditor()->toPlainText());
        updateOriginalReadOnly(row);
    }
    // The values now shown become the "previous" ones that recordTagOperation stores with the next
    // change.
    rememberControlValues();
    updatePositionTagged();

    // A typed change already stands in the editor, so its text and caret are left alone and only
    // the preview handles are reloaded.
    if (!interactive) {
        qDebug().noquote() << QStringLiteral("processEditorAss: typed change of row %1").arg(m_currentRow);
        refreshPreviewTags();
        return;
    }
    if (!lineLevel) {
        const QSignalBlocker blocker(editor);
        editor->setPlainText(editorText);
        QTextCursor moved = editor->textCursor();
        // Moves the caret by the change in length. Inserting "{\b1}" at 2 gives 2 + 5 - 1 = 6,
        // just before the closing brace, so the caret stays inside the new block.
        const int target = position + (editorText.size() - current.size()) - (inserted ? 1 : 0);
        // The new text can be shorter than the old, so the target is held within it.
        moved.setPosition(qBound(0, target, editorText.size()));
        editor->setTextCursor(moved);
        return;
    }
    // A line-level tag can change both texts, so each changed editor is refilled rather than just
    // the current one.
    if (translationChanged && hasTranslationLanguage())
        setEditorText(translationEditor(), newTranslation);
    if (originalChanged)
        setEditorText(originalEditor(), newOriginal);
}

// Puts a line-level tag into the first segment of the primary text after removing earlier ones.
// The primary is the translation when torder is 1, otherwise the original, and the original alone
// without a translation language.
void AssShowDialog::placeLineTag(QJsonArray& translation, QJsonArray& original, const QString& tag,
                                 const QString& value, const QStringList& extras,
                                 bool keepLater) const
{
    // The keep flag applies to the tag itself; the extras are removed without it.
    const auto removeAll = [&extras](QJsonArray segments, const QString& name, bool keep) {
        segments = AssParser::removeTag(segments, name, keep);
        for (const QString& extra : extras)
            segments = AssParser::removeTag(segments, extra, false);
        return segments;
    };
    const auto writeFirst = [&tag, &value](QJsonArray& segments) {
        // A text without segments has no block to write to and stays empty.
        if (segments.isEmpty())
            return;
        QJsonObject first = segments.at(0).toObject();
        QJsonArray tags = first.value(QLatin1String("tags")).toArray();
        writeTag(tags, tag, value);
        first.insert(QStringLiteral("tags"), tags);
        segments.replace(0, first);
    };
    if (!hasTranslationLanguage()) {
        original = removeAll(original, tag, keepLater);
        writeFirst(original);
        return;
    }
    const bool translationIsPrimary = m_line.torder == 1;
    QJsonArray& primary = translationIsPrimary ? translation : original;
    QJsonArray& secondary = translationIsPrimary ? original : translation;
    // Both sides are cleared because the two texts form one line on screen, where a second
    // position tag would compete with the first.
    if (!keepLater) {
        primary = removeAll(primary, tag, false);
        secondary = removeAll(secondary, tag, false);
    } else if (visibleText(primary).isEmpty()) {
        primary = removeAll(primary, tag, false);
        secondary = removeAll(secondary, tag, true);
    } else {
        primary = removeAll(primary, tag, true);
    }
    writeFirst(primary);
}

// pos and move exclude each other, so writing one removes the other from the whole line; org can
// stand beside either.
void AssShowDialog::placePositionTag(QJsonArray& translation, QJsonArray& original,
                                     const QString& tag, const QString& value) const
{
    QStringList extras;
    if (tag == QLatin1String("pos"))
        extras << QStringLiteral("move");
    else if (tag == QLatin1String("move"))
        extras << QStringLiteral("pos");
    placeLineTag(translation, original, tag, value, extras, false);
}

// Takes texts with \N or with line feeds and stores line feeds. m_line is updated before the
// signal, so the two texts and the line sent with it agree.
void AssShowDialog::emitModifiedRow(const QString& translation, const QString& original)
{
    m_line.ext.translation = withLineFeeds(translation);
    m_line.ext.original = withLineFeeds(original);
    emit modifyCurrentRow(m_currentRow, m_line.ext.translation, m_line.ext.original, m_line);
}

// Stores an attribute outside the text and signals the row, but only if the value differs. The
// last signal argument names the target: 0x10000 for ASS fields, 0x20000 for vertical attributes,
// 0x30000 with the id for a ruby, so ruby 5 gives 0x30005.
void AssShowDialog::applyLineAttribute(const QString& key, const QString& value, int rubyId)
{
    if (!hasValidRow()) {
        requestFrameLater(false, false);
        return;
    }
    AttributeOps ops;
    // All edits recorded on m_line go along with the signal, which is why callers that record an
    // operation do so before calling.
    for (const auto& operation : m_line.tagPropertyEdits)
        ops.push(operation);
    if (rubyId != 0) {
        QMap<int, SubExtRubyItem> items = m_line.ext.ruby.items();
        // An unknown ruby id is ignored, like a value that is already set.
        if (!items.contains(rubyId) || items[rubyId].attributes.value(key).toString() == value)
            return;
        items[rubyId].attributes.insert(key, value);
        m_line.ext.ruby.setItems(items);
        emit modifyCurrentRowStyle(m_currentRow, items.value(rubyId).attributes, ops,
                                   0x30000 | rubyId);
        return;
    }
    if (isAssField(key)) {
        if (m_line.assFields.value(key).toString() == value)
            return;
        m_line.assFields.insert(key, value);
        emit modifyCurrentRowStyle(m_currentRow, m_line.assFields, ops, 0x10000);
        return;
    }
    // A horizontal line has no use for such a key; its look comes from tags through applyTag.
    if (!m_line.vertical || m_line.ext.vertAttr.value(key).toString() == value)
        return;
    m_line.ext.vertAttr.insert(key, value);
    emit modifyCurrentRowStyle(m_currentRow, m_line.ext.vertAttr, ops, 0x20000);
}

// The tag path for horizontal lines, the vertical attribute for vertical ones.
void AssShowDialog::applyControlTag(const QString& tag, const QString& value, const QString& key)
{
    // Recorded before the paths split, because both signals carry the list of edits.
    recordTagOperation(tag, value);
    if (!m_line.vertical) {
        applyTag(true, tag, value);
        return;
    }
    applyLineAttribute(key, value, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::applyToggle(const QString& tag, const QString& key)
{
    // No value is given, since writeTag flips the tag by what stands in the text.
    recordTagOperation(tag, QString());
    if (!m_line.vertical) {
        applyTag(true, tag, QString());
        return;
    }
    // Vertical lines store "true" or "false". A missing attribute counts as off, so the first
    // click switches it on.
    const bool on = m_line.ext.vertAttr.value(key).toString() == QLatin1String("true");
    applyLineAttribute(key, on ? QStringLiteral("false") : QStringLiteral("true"), 0);
    requestFrameLater(true, false);
}

void AssShowDialog::onFontFamilyChanged(const QFont& font)
{
    applyControlTag(QStringLiteral("fn"), font.family(), QStringLiteral("fn"));
}

void AssShowDialog::onFontSizeChanged(double d)
{
    applyControlTag(QStringLiteral("fs"), doubleText(d), QStringLiteral("fs"));
}

void AssShowDialog::onFontSpacingChanged(int i)
{
    applyControlTag(QStringLiteral("fsp"), QString::number(i), QStringLiteral("fsp"));
}

void AssShowDialog::on_boldButton_clicked()
{
    applyToggle(QStringLiteral("b"), QStringLiteral("f_b"));
}

void AssShowDialog::on_italicButton_clicked()
{
    applyToggle(QStringLiteral("i"), QStringLiteral("f_i"));
}

void AssShowDialog::on_underlineButton_clicked()
{
    applyToggle(QStringLiteral("u"), QStringLiteral("f_u"));
}

void AssShowDialog::on_strikeoutButton_clicked()
{
    applyToggle(QStringLiteral("s"), QStringLiteral("f_s"));
}

void AssShowDialog::onOneColorChanged(const QColor&, const QColor& newColor)
{
    applyColor(1, newColor);
}

void AssShowDialog::onTwoColorChanged(const QColor&, const QColor& newColor)
{
    applyColor(2, newColor);
}

void AssShowDialog::onThreeColorChanged(const QColor&, const QColor& newColor)
{
    applyColor(3, newColor);
}

void AssShowDialog::onFourColorChanged(const QColor&, const QColor& newColor)
{
    applyColor(4, newColor);
}

void AssShowDialog::applyColor(int n, const QColor& color)
{
    if (m_line.vertical) {
        // n runs from 1 to 4 and picks the key at n - 1; the value has the form #AARRGGBB, alpha
        // included.
        static const QStringList keys{"fColor1", "fColor2", "bordColor", "shadColor"};
        applyLineAttribute(keys.at(n - 1), color.name(QColor::HexArgb), 0);
        requestFrameLater(true, false);
        return;
    }
    // ASS colours run blue, green, red, and alpha is inverted with 00 as opaque: opaque red gives
    // "0000FF" and "00".
    const QString colour = QString::asprintf("%02X%02X%02X", color.blue(), color.green(),
                                             color.red());
    const QString alpha = QString::asprintf("%02X", 255 - color.alpha());
    const QString colourTag = QStringLiteral("c%1").arg(n);
    const QString alphaTag = QStringLiteral("a%1").arg(n);
    // Colour and alpha are separate tags and separate operations, so alpha is the last one
    // recorded.
    recordTagOperation(colourTag, colour);
    applyTag(true, colourTag, colour);
    recordTagOperation(alphaTag, alpha);
    applyTag(true, alphaTag, alpha);
}

// Reverse of applyColor. A line without the colour gives an invalid QColor, which callers can tell
// from black.
QColor AssShowDialog::lineColor(const SubCtx::SubtitleDialog& line, int n) const
{
    if (line.vertical) {
        static const QStringList keys{"fColor1", "fColor2", "bordColor", "shadColor"};
        return QColor(line.ext.vertAttr.value(keys.at(n - 1)).toString());
    }
    const QString colour = line.tagProperties.value(QStringLiteral("c%1").arg(n)).toString();
    if (colour.size() < 6)
        return QColor();
    // The pairs are read from the back: in "0000FF" the last two digits are red.
    QColor color(colour.mid(4, 2).toInt(nullptr, 16), colour.mid(2, 2).toInt(nullptr, 16),
                 colour.mid(0, 2).toInt(nullptr, 16));
    const QString alpha = line.tagProperties.value(QStringLiteral("a%1").arg(n)).toString();
    // A missing alpha tag reads as 0 and so gives full opacity.
    color.setAlpha(255 - alpha.toInt(nullptr, 16));
    return color;
}

void AssShowDialog::on_bordSpinBox_valueChanged(const QString& text)
{
    applyControlTag(QStringLiteral("bord"), text, QStringLiteral("bord"));
}

void AssShowDialog::on_shadSpinBox_valueChanged(const QString& text)
{
    applyControlTag(QStringLiteral("shad"), text, QStringLiteral("shad"));
}

void AssShowDialog::on_blurSpinBox_valueChanged(const QString& text)
{
    applyControlTag(QStringLiteral("blur"), text, QStringLiteral("blur"));
}

void AssShowDialog::on_marginLSpinBox_valueChanged(const QString& text)
{
    // Margins, layer, effect and style are fields of the line, not tags, so they skip
    // recordTagOperation and work the same for vertical lines.
    applyLineAttribute(QStringLiteral("MarginL"), text, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_marginRSpinBox_valueChanged(const QString& text)
{
    applyLineAttribute(QStringLiteral("MarginR"), text, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_marginVSpinBox_valueChanged(const QString& text)
{
    applyLineAttribute(QStringLiteral("MarginV"), text, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_layerSpinBox_valueChanged(const QString& text)
{
    applyLineAttribute(QStringLiteral("Layer"), text, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_effectEdit_textChanged(const QString& text)
{
    applyLineAttribute(QStringLiteral("Effect"), text, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_styleAttrCombo_currentIndexChanged(int index)
{
    // The second entry of the item's data is the style name; an index of -1 yields an empty name.
    const QString name = ui->styleAttrCombo->itemData(index).toList().value(1).toString();
    applyLineAttribute(QStringLiteral("Style"), name, 0);
    requestFrameLater(true, false);
}

void AssShowDialog::on_lockScaleButton_toggled(bool checked)
{
    m_scaleLocked = checked;
    // Width over height, fixed at the moment of the click: 150 by 100 gives 1.5. The two scale
    // handlers use it only while the lock is on.
    m_scaleRatio = ui->fscxSpin->value() / ui->fscySpin->value();
}

void AssShowDialog::onFscxChanged(double d)
{
    if (!m_scaleLocked) {
        applyScale(d, -1);
        return;
    }
    // With a ratio of 2 a width of 100 gives a height of 50. Below 1 the height is held at 1 and
    // the ratio follows: ratio 4 and width 2 would give 0.5, so the height is 1 and the ratio
    // becomes 2.
    double height = d / m_scaleRatio;
    if (height < 1) {
        m_scaleRatio = d;
        height = 1;
    }
    {
        // Without the blocker onFscyChanged would run, compute a width from this height and write
        // the tags again.
        const QSignalBlocker blocker(ui->fscySpin);
        ui->fscySpin->setValue(height);
    }
    applyScale(d, height);
}

void AssShowDialog::onFscyChanged(double d)
{
    if (!m_scaleLocked) {
        applyScale(-1, d);
        return;
    }
    // The same rule from the other side: with a ratio of 0.2 a height of 4 would give 0.8, so the
    // width is held at 1 and the ratio becomes 0.25.
    double width = d * m_scaleRatio;
    if (width < 1) {
        m_scaleRatio = 1 / d;
        width = 1;
    }
    {
        const QSignalBlocker blocker(ui->fscxSpin);
        ui->fscxSpin->setValue(width);
    }
    applyScale(width, d);
}

// A negative value leaves that axis alone; width goes first.
void AssShowDialog::applyScale(double fscx, double fscy)
{
    const QList<QPair<QString, double>> axes{{QStringLiteral("fscx"), fscx},
                                             {QStringLiteral("fscy"), fscy}};
    for (const auto& axis : axes) {
        if (axis.second < 0)
            continue;
        const QString value = doubleText(axis.second);
        recordTagOperation(axis.first, value);
        if (m_line.vertical) {
            applyLineAttribute(axis.first, value, 0);
        } else {
            // processEditorAss treats a scale tag as line-level depending on the caret, so the
            // caret is moved to the start before each axis is written.
            moveCursorToStart();
            applyTag(true, axis.first, value);
        }
    }
    if (m_line.vertical)
        requestFrameLater(true, false);
}

void AssShowDialog::onFrzChanged(double d)
{
    // The spin box writes to the editor that is current, while a drag in the preview goes through
    // selectTagSide first.
    moveCursorToStart();
    const QString value = doubleText(d);
    recordTagOperation(QStringLiteral("frz"), value);
    applyTag(true, QStringLiteral("frz"), value);
}

void AssShowDialog::moveCursorToStart()
{
    DialogTextEdit* editor = currentEditor();
    QTextCursor cursor = editor->textCursor();
    // Setting the position also drops any selection.
    cursor.setPosition(0);
    editor->setTextCursor(cursor);
}

void AssShowDialog::onAlignmentToggled(int id, bool checked)
{
    if (!checked)
        return;
    moveAlignMarker(id);
    ui->alignWidget->show();
    // The an tag is not among the line-level tags of processEditorAss and lands where the caret
    // is, so the primary editor and its start have to be chosen first.
    selectTagSide();
    applyControlTag(QStringLiteral("an"), QString::number(id), QStringLiteral("an"));
}

void AssShowDialog::moveAlignMarker(int n)
{
    auto* grid = qobject_cast<QGridLayout*>(ui->alignBox->layout());
    if (!grid || n < 1 || n > 9)
        return;
    // Numbered like a number pad, from the bottom left: 7 gives row 0, column 0 and 2 gives row 2,
    // column 1.
    const int row = 2 - (n - 1) / 3;
    const int column = (n - 1) % 3;
    const int markerIndex = grid->indexOf(ui->alignWidget);
    int markerRow = 0, markerColumn = 0, rowSpan = 0, columnSpan = 0;
    // The marker's old cell has to be read before removeWidget, as it is where the displaced
    // button goes.
    grid->getItemPosition(markerIndex, &markerRow, &markerColumn, &rowSpan, &columnSpan);
    if (markerRow == row && markerColumn == column)
        return;
    QLayoutItem* target = grid->itemAtPosition(row, column);
    QWidget* other = target ? target->widget() : nullptr;
    grid->removeWidget(ui->alignWidget);
    // The two widgets trade places, so the marker covers the chosen cell and each cell still holds
    // one widget.
    if (other) {
        grid->removeWidget(other);
        grid->addWidget(other, markerRow, markerColumn);
    }
    grid->addWidget(ui->alignWidget, row, column);
}

// Values outside 1 to 9 have no button and no cell: nothing is checked, the marker hides.
void AssShowDialog::showAlignment(int an)
{
    QAbstractButton* button = an >= 1 && an <= 9 ? ui->alignButtonGroup->button(an) : nullptr;
    if (button) {
        button->setChecked(true);
        moveAlignMarker(an);
        ui->alignWidget->show();
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for the loop and restored after it.
    ui->alignButtonGroup->setExclusive(false);
    for (QAbstractButton* each : ui->alignButtonGroup->buttons())
        each->setChecked(false);
    ui->alignButtonGroup->setExclusive(true);
    ui->alignWidget->hide();
}

// Keeps the values now shown as the "old" half of the next recorded edit. checkedId() is -1 when
// no alignment button is checked.
void AssShowDialog::rememberControlValues()
{
    m_lastBord = ui->bordSpinBox->value();
    m_lastShad = ui->shadSpinBox->value();
    m_lastBlur = ui->blurSpinBox->value();
    m_lastAlign = ui->alignButtonGroup->checkedId();
}

void AssShowDialog::on_transStyleCombo_currentIndexChanged(int index)
{
    applyResetStyle(true, index);
}

void AssShowDialog::on_originalStyleCombo_currentIndexChanged(int index)
{
    applyResetStyle(false, index);
}

// Replaces the reset style in one side's text by the chosen name and puts the result back into its
// editor. The other side is sent as m_line holds it.
void AssShowDialog::applyResetStyle(bool translation, int index)
{
    if (!hasValidRow()) {
        requestFrameLater(false, false);
        return;
    }
    QComboBox* combo = translation ? ui->transStyleCombo : ui->originalStyleCombo;
    DialogTextEdit* editor = translation ? translationEditor() : originalEditor();
    const QString name = combo->itemData(index).toList().value(1).toString();
    QString text = withLineFeeds(editor->toPlainText());
    SubCtx::replaceResetStyle(text, name);
    setEditorText(editor, text);
    // Picking the style the text already has sends no change of the row.
    if (translation ? text == m_line.ext.translation : text == m_line.ext.original)
        return;
    if (translation)
        emitModifiedRow(text, m_line.ext.original);
    else
        emitModifiedRow(m_line.ext.translation, text);
}

void AssShowDialog::loadResetStyleCombo(bool translation, const QString& text)
{
    QComboBox* combo = translation ? ui->transStyleCombo : ui->originalStyleCombo;
    auto* view = qobject_cast<QListView*>(combo->view());
    // The entry before the last stands for no reset style: with five entries it is index 3, and
    // styles are 0 to 2. With fewer than two entries there is nothing to select.
    const int emptyItem = combo->count() - 2;
    if (emptyItem < 0)
        return;
    QString tags;
    QString rest;
    // When the text cannot be split, one that begins with a brace is taken as nothing but tags,
    // and any other as having none.
    if (!SubCtx::splitLeadingTags(text, tags, rest))
        tags = text.startsWith(QLatin1Char('{')) ? text : QString();
    const QString name = SubCtx::resetStyleName(tags);
    const int found = name.isEmpty() ? -1 : combo->findText(name);
    // The empty entry is hidden from the list while a style is set and shown again otherwise. A
    // match at or behind it is not a style and falls back to it.
    if (view)
        view->setRowHidden(emptyItem, found >= 0 && found < emptyItem);
    combo->setCurrentIndex(found >= 0 && found < emptyItem ? found : emptyItem);
}

void AssShowDialog::on_stylePushButton_clicked()
{
    editFileStyle(ui->styleAttrCombo->currentData().toList().value(1).toString());
}

void AssShowDialog::on_translationStylePushButton_clicked()
{
    editFileStyle(ui->transStyleCombo->currentData().toList().value(1).toString());
}

void AssShowDialog::on_originalStylePushButton_clicked()
{
    editFileStyle(ui->originalStyleCombo->currentData().toList().value(1).toString());
}

// Any control that loadLineControls sets and whose signal changes the line belongs in this list.
// blockSignals is a plain switch and does not count, so passing false unblocks even within another
// block.
void AssShowDialog::blockEditorSignals(bool block)
{
    const QList<QObject*> controls{
        ui->textEditUp,       ui->textEditDown,      ui->startTimeEdit,    ui->endTimeEdit,
        ui->marginLSpinBox,   ui->marginRSpinBox,    ui->marginVSpinBox,   ui->layerSpinBox,
        ui->styleAttrCombo,   ui->transStyleCombo,   ui->originalStyleCombo, ui->effectEdit,
        ui->fscxSpin,         ui->fscySpin,          ui->frzSpin,          ui->bordSpinBox,
        ui->shadSpinBox,      ui->blurSpinBox,       ui->alignButtonGroup, ui->primaryButton,
        ui->secondaryButton,  ui->threeColorButton,  ui->fourColorButton,  ui->fontComboWin,
        ui->fontSizeSpin,     ui->fontSpacingSpin,   ui->verticalCheckBox, ui->horizontalSlider};
    for (QObject* control : controls)
        control->blockSignals(block);
}

void AssShowDialog::loadLineControls(bool full, bool undo, const SubCtx::SubtitleDialog& given)
{
    SubCtx::SubtitleDialog line = given;
    // A line whose start, end and index are all zero stands for "take the current row from the
    // model", as handleEditKeys asks for after an undo or redo.
    if (given.start == 0 && given.end == 0 && given.index == 0 && hasValidRow())
        line = m_model->dialogAt(m_currentRow);
    // Must come before the first control is set, or loading a line would be written back into it
    // as edits.
    blockEditorSignals(true);

    const TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    setEditorText(translationEditor(), line.ext.translation);
    setEditorText(originalEditor(), line.ext.original);
    translationEditor()->setLanguage(languages.translationLanguage);
    originalEditor()->setLanguage(languages.originalLanguage);
    m_startTime = line.start;
    m_endTime = line.end;
    ui->startTimeEdit->setValue(line.start);
    ui->endTimeEdit->setValue(line.end);
    ui->startTimeEdit_2->setValue(line.start);
    ui->endTimeEdit_2->setValue(line.end);
    // The range goes first because a slider clamps its value to the range it has at that moment.
    ui->horizontalSlider->setRange(line.start, line.end);
    ui->horizontalSlider->setValue(line.start);

    SubCtx::SubtitleStyle style;
    if (m_model)
        m_model->documentInfo().findStyle(line.assFields.value(QStringLiteral("Style")).toString(),
                                          style);
    const auto margin = [&line, &style](const QString& key) {
        // A margin of 0 on the line means the style's margin applies, so that one is shown.
        const int own = line.assFields.value(key).toInt();
        return own != 0 ? own : style.value(key).toInt();
    };
    ui->marginLSpinBox->setValue(margin(QStringLiteral("MarginL")));
    ui->marginRSpinBox->setValue(margin(QStringLiteral("MarginR")));
    ui->marginVSpinBox->setValue(margin(QStringLiteral("MarginV")));
    ui->layerSpinBox->setValue(line.assFields.value(QStringLiteral("Layer")).toInt());
    ui->styleAttrCombo->setCurrentIndex(
        ui->styleAttrCombo->findText(line.assFields.value(QStringLiteral("Style")).toString()));
    ui->effectEdit->setText(line.assFields.value(QStringLiteral("Effect")).toString());

    // Vertical lines take their values from the attributes, horizontal ones from the stored tag
    // values; the keys are the same for both.
    const QVariantMap values = line.vertical ? line.ext.vertAttr : line.tagProperties;
    const auto number = [&values](const char* key, double fallback) {
        const QString text = values.value(QLatin1String(key)).toString();
        return text.isEmpty() ? fallback : text.toDouble();
    };
    ui->fscxSpin->setValue(number("fscx", 100));
    ui->fscySpin->setValue(number("fscy", 100));
    ui->frzSpin->setValue(0);
    loadResetStyleCombo(true, line.ext.translation);
    loadResetStyleCombo(false, line.ext.original);

    // A full load sets every control from the line. After undo or redo only border, shadow, blur
    // and alignment are set, from the operation just undone or redone.
    if (full) {
        setSpinText(ui->bordSpinBox, int(number("bord", 2)));
        setSpinText(ui->shadSpinBox, int(number("shad", 2)));
        setSpinText(ui->blurSpinBox, int(number("blur", 0)));
        QString an = values.value(QStringLiteral("an")).toString();
        // The stored value may have lost digits, so a longer number in the text replaces it: \an12
        // gives 12, for which showAlignment checks no button.
        if (!line.vertical && !an.isEmpty()) {
            const QString written = writtenAlignment(
                hasTranslationLanguage() ? SubCtx::joinTexts(line.ext, line.torder == 1)
                                         : line.ext.original);
            if (written.size() > 1)
                an = written;
        }
        showAlignment(an.isEmpty() ? 0 : an.toInt());
        rememberControlValues();
        // Has to follow rememberControlValues, which would leave -1 when no button is checked.
        // Without a tag the alignment to go back to is 2, bottom centre.
        m_lastAlign = an.isEmpty() ? 2 : an.toInt();
        ui->primaryButton->setColor(lineColor(line, 1));
        ui->secondaryButton->setColor(lineColor(line, 2));
        ui->threeColorButton->setColor(lineColor(line, 3));
        ui->fourColorButton->setColor(lineColor(line, 4));
        // The line's own font wins, then the style's; with neither the box keeps what it shows.
        QString family = values.value(QStringLiteral("fn")).toString();
        if (family.isEmpty())
            family = style.value(QStringLiteral("Fontname")).toString();
        if (!family.isEmpty())
            ui->fontComboWin->setCurrentFont(QFont(family));
        const QString size = values.value(QStringLiteral("fs")).toString();
        ui->fontSizeSpin->setValue(!size.isEmpty() ? size.toDouble()
                                                   : style.value(QStringLiteral("Fontsize")).toDouble());
        ui->fontSpacingSpin->setValue(values.value(QStringLiteral("fsp")).toInt());
    } else {
        const QString tag = m_lastUndone.first;
        const QStringList pair = m_lastUndone.second.toStringList();
        // With the pair "2", "3" an undo shows 2 and a redo 3. An operation without a pair gives
        // 0, and the controls it does not name get their defaults.
        const int v = pair.size() == 2 ? pair.at(undo ? 0 : 1).toInt() : 0;
        ui->bordSpinBox->setValue(tag == QLatin1String("bord") ? v : 2);
        ui->shadSpinBox->setValue(tag == QLatin1String("shad") ? v : 2);
        ui->blurSpinBox->setValue(tag == QLatin1String("blur") ? v : 0);
        showAlignment(tag == QLatin1String("an") ? v : 0);
    }
    ui->verticalCheckBox->setChecked(line.vertical);
    ui->transposePushButton->setEnabled(line.vertical);
    blockEditorSignals(false);
}

// Reads the last edit of the model's row and leaves the list as it is. A row without edits, or no
// valid row, gives an empty pair.
QPair<QString, QVariant> AssShowDialog::popLastOperation() const
{
    if (!hasValidRow())
        return {QString(), QString()};
    const QList<QPair<QString, QVariant>> ops = m_model->dialogAt(m_currentRow).tagPropertyEdits;
    return ops.isEmpty() ? qMakePair(QString(), QVariant(QString())) : ops.last();
}

void AssShowDialog::handleEditKeys(QKeyEvent* event, bool& handled)
{
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+Z is not taken.
    if (event->type() != QEvent::KeyPress || event->modifiers() != Qt::ControlModifier
        || (event->key() != Qt::Key_Z && event->key() != Qt::Key_Y))
        return;
    handled = true;
    const bool undo = event->key() == Qt::Key_Z;
    // An undo takes its operation from the row, so it is read beforehand; a redo brings it back,
    // so it is read afterwards.
    if (undo) {
        m_lastUndone = popLastOperation();
        emit tryUndo();
    } else {
        emit tryRedo();
        m_lastUndone = popLastOperation();
    }
    // The default line makes loadLineControls fetch the changed row from the model.
    loadLineControls(false, undo, SubCtx::SubtitleDialog());
    if (hasValidRow()) {
        SubCtx::SubtitleDialog row = m_model->dialogAt(m_currentRow);
        ensurePieces(row);
        updateOriginalReadOnly(row);
    }
    requestFrameLater(true, false);
    refreshPreviewTags();
}

void AssShowDialog::onTryEditReadOnly()
{
    auto* editor = qobject_cast<DialogTextEdit*>(sender());
    if (!editor)
        return;
    const bool locked = m_contentLocked || (m_model && m_model->subtitleLock().lockContent);
    // Under a content lock there is nothing to offer for the original, so no question is asked.
    if (editor == originalEditor() && locked)
        return;
    const int answer = Common::yesNoCancelBox(
        tr("It is detected that Ruby text is set in the original text.If you want to modify the "
           "original content here, the original Ruby text will be cleared and need to be reset."),
        this, true, tr("Go to ruby editor"), tr("Directly modify"), tr("Cancel"));
    // BoxNo leads to the ruby page with the line untouched, BoxYes goes on to drop the rubies, and
    // any other answer leaves things as they are.
    if (answer == Common::BoxNo) {
        showRubyPage();
        return;
    }
    if (answer != Common::BoxYes)
        return;
    editor->setReadOnly(false);
    const QString text = withLineFeeds(editor->toPlainText());
    if (editor == originalEditor()) {
        // The flag has to be cleared before loadRubyPage, which sets the original editor read-only
        // by it and would lock the editor again.
        m_line.hasRuby = false;
        m_line.ext.ruby.setItems({});
        // Parsing the plain text anew gives pieces without ruby marks, in step with the emptied
        // item list.
        m_line.ext.originalPieces = AssParser::parseTextPieces(text);
    } else {
        m_line.ext.translationPieces = AssParser::parseTextPieces(text);
    }
    loadRubyPage(m_line);
    updateOriginalReadOnly(m_line);
    emitModifiedRow(translationEditor()->toPlainText(), originalEditor()->toPlainText());
}
