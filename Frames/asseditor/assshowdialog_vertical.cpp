// Vertical text: moving a line's look between its leading override tags and the vertical
// attribute map, and marking characters that stand horizontally inside the column.

#include "Frames/asseditor/assshowdialog.h"
#include "Frames/asseditor/asstextcells.h"
#include "Frames/asseditor/assshowvtohdialog.h"
#include "ass/glwidget.h"
#include "core/common_patterns.h"
#include "core/globalsettings.h"
#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "formats/assparser.h"
#include "ui_assshowdialog.h"
#include "widgets/common_dialogs.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kTagBreak = QStringLiteral("\\N");
const QString kLineFeed = QStringLiteral("\n");

// "#" + (255 - alpha) + red, green, blue, from a blue-green-red tag value.
QString colourAttribute(const QString& bgr, const QString& alpha)
{
    // An alpha that is not hexadecimal reads as 0 and so gives full opacity. The padding keeps two
    // digits: alpha FA leaves 5, written "05", and alpha 80 with 0000FF gives "#7fFF0000".
    const int opacity = 255 - alpha.toInt(nullptr, 16);
    return QLatin1Char('#') + QStringLiteral("%1").arg(opacity, 2, 16, QLatin1Char('0'))
           + bgr.mid(4, 2) + bgr.mid(2, 2) + bgr.mid(0, 2);
}

// Looks up each supported tag in the parsed run and stores it under its map key. A tag that is not
// found adds no entry, so a missing key means the line did not set it.
QVariantMap attributesFromTags(const QString& tags)
{
    const QJsonArray segments =
        AssParser::parseText(tags).value(QLatin1String("parsed")).toArray();
    const auto value = [&segments](const char* name) {
        return AssParser::findTagValue(segments, QLatin1String(name));
    };
    QVariantMap map;
    for (const char* name : {"fn", "fs"})
        if (!value(name).isUndefined())
            map.insert(QLatin1String(name), value(name).toVariant().toString());
    // Six significant digits drop trailing zeros, so 1.50 is stored as "1.5".
    for (const char* name : {"fsp", "fscx", "fscy", "bord", "shad", "blur"})
        if (!value(name).isUndefined())
            map.insert(QLatin1String(name), QString::number(value(name).toDouble(), 'g', 6));
    const QList<QPair<const char*, const char*>> toggles{
        {"b", "f_b"}, {"i", "f_i"}, {"u", "f_u"}, {"s", "f_s"}};
    // Exactly 1 gives "true" and any other value present gives "false", so a style switched off by
    // a tag differs from one not mentioned.
    for (const auto& toggle : toggles)
        if (!value(toggle.first).isUndefined())
            map.insert(QLatin1String(toggle.second),
                       value(toggle.first).toDouble() == 1 ? QStringLiteral("true")
                                                           : QStringLiteral("false"));
    const QStringList colourKeys{QStringLiteral("fColor1"), QStringLiteral("fColor2"),
                                 QStringLiteral("bordColor"), QStringLiteral("shadColor")};
    // Slot n uses colourKeys.at(n - 1), so c3 and a3 fill bordColor. Both parts must be there,
    // since the entry packs opacity and colour into one string.
    for (int n = 1; n <= 4; ++n) {
        const QJsonValue colour = AssParser::findTagValue(segments, QStringLiteral("c%1").arg(n));
        const QJsonValue alpha = AssParser::findTagValue(segments, QStringLiteral("a%1").arg(n));
        if (colour.isString() && alpha.isString())
            map.insert(colourKeys.at(n - 1), colourAttribute(colour.toString(), alpha.toString()));
    }
    return map;
}

// Only the presence of "p" counts, not its value: a block that ends a drawing answers true as
// well, and isDrawingSegment then tells the two apart.
bool setsDrawingMode(const QJsonArray& tags)
{
    return std::any_of(tags.begin(), tags.end(), [](const QJsonValue& tag) {
        return tag.toObject().contains(QLatin1String("p"));
    });
}

// Every override block goes, except where a drawing is: its commands are not text, so the
// block that starts it, all up to the block that ends it, and that block stay as they are.
QString withoutTextTags(const QString& text)
{
    QString result;
    bool drawing = false;
    int copied = 0;
    // The matches come from matchableText(text) but their offsets cut text itself, so the two
    // strings must agree position for position.
    QRegularExpressionMatchIterator blocks =
        Common::kAssOverridePattern.globalMatch(SubCtx::matchableText(text));
    while (blocks.hasNext()) {
        const QRegularExpressionMatch block = blocks.next();
        const int start = block.capturedStart();
        const int length = block.capturedLength();
        const QJsonArray tags = AssParser::parseTags(text.mid(start + 1, length - 2));
        // A block with "p" stays on its own account; the drawing flag is for blocks without it
        // that stand between start and end, and those leave the flag as it is.
        const bool keep = drawing || setsDrawingMode(tags);
        if (setsDrawingMode(tags))
            drawing = AssParser::isDrawingSegment(tags);
        // copied is the end of the part already dealt with. In "ab{\b1}cd" the block starts at 2
        // and is 5 long: "ab" is appended, copied becomes 7, and the return adds "cd". For a kept
        // block the appended part runs past its closing brace.
        result += text.midRef(copied, (keep ? start + length : start) - copied);
        copied = start + length;
    }
    return result + text.midRef(copied);
}

} // namespace

void AssShowDialog::on_verticalCheckBox_clicked(bool checked)
{
    // Both texts use line feeds from here on; finishVerticalSwitch puts the tag form back before
    // it emits them.
    QString translation = translationEditor()->toPlainText().replace(kTagBreak, kLineFeed);
    QString original = originalEditor()->toPlainText().replace(kTagBreak, kLineFeed);
    m_line.vertical = checked;
    if (checked) {
        // Without this, entries from an earlier switch would survive when the line now has no
        // leading tags.
        m_line.ext.vertAttr.clear();
        SubCtx::SubExtData texts;
        texts.translation = translation;
        texts.original = original;
        const QString joined = SubCtx::joinTexts(texts, m_line.torder == 1);
        QString tags;
        QString rest;
        SubCtx::splitLeadingTags(joined, tags, rest);
        if (!tags.isEmpty())
            m_line.ext.vertAttr = attributesFromTags(tags);
        // Alignment and position are looked up in the whole joined text, not just its leading
        // tags. They go in after the assignment above, which replaces the map.
        const int an = AssParser::alignmentTag(joined);
        if (an != -1)
            m_line.ext.vertAttr.insert(QStringLiteral("an"), QString::number(an));
        const QString pos = AssParser::posTag(joined);
        if (!pos.isEmpty())
            m_line.ext.vertAttr.insert(QStringLiteral("pos"), pos);
        // The blocks may go only now that the map has been filled. A change of look halfway
        // through the line is not held in the map and does not come back on the return to
        // horizontal.
        translation = withoutTextTags(translation);
        original = withoutTextTags(original);
        ui->openGLWidget->setToolMode(GLWidget::Locate);
    } else {
        const QVariantMap& attributes = m_line.ext.vertAttr;
        // With an "8" and pos "320,40", the two steps below append \an8\pos(320,40) to what
        // buildOverrideTags returns.
        QString tags = AssParser::buildOverrideTags(attributes, true);
        if (attributes.contains(QStringLiteral("an")))
            tags += QStringLiteral("\\an") + attributes.value(QStringLiteral("an")).toString();
        if (attributes.contains(QStringLiteral("pos")))
            tags += QStringLiteral("\\pos(%1)").arg(attributes.value(QStringLiteral("pos")).toString());
        m_line.tagProperties.clear();
        if (!tags.isEmpty()) {
            // This is a reference, so the prepend changes the local text handed on below. Order 1
            // without a translation language still picks the original.
            QString& text = m_line.torder == 1 && hasTranslationLanguage() ? translation : original;
            text.prepend(QLatin1Char('{') + tags + QLatin1Char('}'));
        }
    }
    finishVerticalSwitch(translation, original);
}

// Shared end of both directions. It expects m_line.vertical to be set already and the texts to
// hold line feeds.
void AssShowDialog::finishVerticalSwitch(const QString& translation, const QString& original)
{
    const bool vertical = m_line.vertical;
    for (QWidget* control :
         QList<QWidget*>{ui->rotatezButton, ui->rotatexyButton, ui->scaleButton, ui->moveButton,
                         ui->subTrackButton, ui->frzSpin, ui->originalStyleCombo,
                         ui->originalStylePushButton, ui->underlineButton, ui->strikeoutButton})
        control->setEnabled(!vertical);
    ui->transStyleCombo->setEnabled(!vertical && hasTranslationLanguage());
    ui->translationStylePushButton->setEnabled(!vertical && hasTranslationLanguage());
    ui->transposePushButton->setEnabled(vertical);
    if (vertical)
        ui->crossButton->setChecked(true);

    // Parsing yields new pieces, so the marks are carried over from the old list, which has to be
    // read before it is replaced.
    m_line.ext.originalPieces =
        carryCharMarks(m_line.ext.originalPieces, AssParser::parseTextPieces(original));
    m_line.ext.original = original;
    m_line.ext.translationPieces =
        carryCharMarks(m_line.ext.translationPieces, AssParser::parseTextPieces(translation));
    m_line.ext.translation = translation;
    // The block just prepended is read back into the line. This must follow the storing of the
    // texts, as readLeadingTags gets only the line, and precede the loading of the controls.
    if (!vertical) {
        m_line.tagProperties.clear();
        AssParser::readLeadingTags(GlobalSettings::instance()->translationProperty, m_line);
    }
    loadLineControls(true, false, m_line);
    // QString::replace works in place, hence the copies: the stored line keeps its line feeds.
    emitModifiedRow(QString(translation).replace(kLineFeed, kTagBreak),
                    QString(original).replace(kLineFeed, kTagBreak));
}

void AssShowDialog::on_transposePushButton_clicked()
{
    AssShowVToHDialog dialog(this);
    const AssRubyItems& rubies = m_line.ext.ruby.items();
    dialog.setOriginal(piecesToCells(m_line.ext.originalPieces, rubies));
    dialog.setTranslation(piecesToCells(m_line.ext.translationPieces, rubies));
    // Cancelling leaves the line untouched, because the marking is done on the dialog's own cells.
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // The line keeps its own ruby items; the cells only carry the marks.
    m_line.ext.originalPieces =
        keepCharlessPieces(m_line.ext.originalPieces, cellsToPieces(dialog.original()).pieces);
    // A cell stands for one character, so a piece without characters cannot return through the
    // cells; the old list is passed along for such pieces.
    m_line.ext.translationPieces = keepCharlessPieces(m_line.ext.translationPieces,
                                                      cellsToPieces(dialog.translation()).pieces);
    loadRubyPage(m_line);
    updateRubyState();
}
