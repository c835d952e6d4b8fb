/*
 * Turns tracking data into subtitle lines that follow the tracked object. trackDialog drives it:
 * takeLineTransform strips the placement tags from a copy of the line and keeps its \frz,
 * KeyframeData parses the keyframe text into lists of positions and rotations, and readCornerPin
 * derives perspective angles from four tracked corners. buildTrackedLine then makes one line for
 * every step-th sample, and markFewFeaturePoints tags lines with few feature points. The lists are
 * matched by sample index, not by frame number, so they have to start at the same frame.
 * Unreadable keyframe data yields no lines.
 */
#include "ass/motionhandler.h"

#include "core/common_files.h"
#include "core/common_text.h"
#include "core/globalsettings.h"
#include "document/subctx_overridetags.h"
#include "formats/assparser.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonObject>
#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace {

const char* const kFewFeaturePoints =
    QT_TRANSLATE_NOOP("MotionHandler", "The number of feature points is too low");
const char* const kUnreadableData =
    QT_TRANSLATE_NOOP("MotionHandler", "The tracking data cannot be read");
const QColor kTrackedColour(57, 159, 253, 255);
const QColor kErrorColour(QStringLiteral("#ed554e"));
const int kFewFeaturePointLimit = 100;

// Leading white space skipped, then the longest decimal prefix; false when there is none or the
// value does not fit a double.
bool readNumber(const QByteArray& text, double& value)
{
    // The prefix match lets trailing text pass, so "12.5px" reads as 12.5.
    static const QRegularExpression prefix(
        QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)"));
    const QRegularExpressionMatch match = prefix.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return false;
    bool ok = false;
    // The C locale keeps the point as decimal separator whatever the user's settings. On overflow
    // value may already be changed, so callers must go by the result alone.
    value = QLocale::c().toDouble(match.captured(1), &ok);
    return ok && std::isfinite(value);
}

double numberOrZero(const QByteArray& text)
{
    double value = 0;
    return readNumber(text, value) ? value : 0;
}

// Rounds to two decimals with halves going up, also below zero: 2.125 gives 2.13 and -2.125 gives
// -2.12.
double round2(double value)
{
    return std::floor(100 * value + 0.5) / 100;
}

using Point = MotionHandler::Point;

Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator*(double s, const Point& p) { return {s * p.x, s * p.y, s * p.z}; }
Point cross(const Point& a, const Point& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double length(const Point& p) { return std::sqrt(dot(p, p)); }
// The three turns are used by perspectiveTags to undo a plane's rotation one axis at a time. Their
// signs belong together with the angles taken there: with a = atan(x / z), rotY brings x to 0.
Point rotY(const Point& p, double a)
{
    return {p.x * std::cos(a) - p.z * std::sin(a), p.y, p.x * std::sin(a) + p.z * std::cos(a)};
}
Point rotX(const Point& p, double a)
{
    return {p.x, p.y * std::cos(a) + p.z * std::sin(a), p.z * std::cos(a) - p.y * std::sin(a)};
}
Point rotZ(const Point& p, double a)
{
    return {p.x * std::cos(a) + p.y * std::sin(a), p.y * std::cos(a) - p.x * std::sin(a), p.z};
}

bool isFinite(const MotionHandler::PerspectiveTags& tags)
{
    return std::isfinite(tags.frx) && std::isfinite(tags.fry) && std::isfinite(tags.frz)
           && std::isfinite(tags.fax);
}

// Lets headers be compared whether their columns are parted by tabs or by spaces.
QString withoutWhiteSpace(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (!c.isSpace())
            result += c;
    }
    return result;
}

// Keeps six significant digits, so 1234.567 becomes 1234.57.
double roundedCoordinate(double value)
{
    return QString::number(value, 'g', 6).toDouble();
}

// The text that carries the transform tags: the translation for translation-first lines of
// documents with a translation language.
bool tagsGoToTranslation(const SubCtx::SubtitleDialog& line)
{
    return GlobalSettings::instance()->translationProperty.translationLanguage != -1
           && line.torder == 1;
}

} // namespace

// Reads the header from fixed line numbers, then walks the sections with section naming the
// current one. Any failure ends in discard, so an object holds either a whole parse or empty lists
// with readable false.
MotionHandler::KeyframeData::KeyframeData(double width, double height, const QByteArray& text)
{
    // Only the pair of carriage return and line feed parts lines here, which is the ending
    // readFile gives to each line. Dropping empty pieces keeps the header at indexes 1 to 4.
    for (const QByteArray& piece : splitRegex(text, QStringLiteral("\r\n"))) {
        if (!piece.isEmpty())
            lines.append(piece);
    }
    if (lines.size() < 5) {
        discard();
        return;
    }
    readHeader();
    // readDataLine divides by both sizes, so a missing or zero size has to stop the parse here.
    if (sourceWidth == 0 || sourceHeight == 0) {
        discard();
        return;
    }
    // Accepts lines made up solely of digits, signs, points, white space and the exponent letter.
    // Section titles and column headings contain other letters and fall through.
    static const QRegularExpression dataLine(
        QRegularExpression::anchoredPattern(QStringLiteral("[eE\\s\\d\\.\\-\\+]+")));
    for (const QByteArray& line : qAsConst(lines)) {
        if (line == "Position")
            section = 1;
        else if (line == "Rotation")
            section = 2;
        else if (line == "Scale")
            section = 3;
        if (line.startsWith("Effects") || line.startsWith("End"))
            break;
        // Numbers that come before the first known section are ignored.
        if (section != 0 && dataLine.match(QString::fromLatin1(line)).hasMatch()
            && !readDataLine(line, width, height)) {
            discard();
            return;
        }
    }
}

void MotionHandler::KeyframeData::readHeader()
{
    // A pattern that does not match captures nothing, which numberOrZero turns into 0; for the
    // source sizes that makes the constructor discard the data.
    unitsPerSecond =
        numberOrZero(regexCapture(lines.at(1), QStringLiteral("Units Per Second\\s+(\\d+\\.?\\d*)"), 1));
    sourceWidth = numberOrZero(regexCapture(lines.at(2), QStringLiteral("Source Width\\s+(\\d+)"), 1));
    sourceHeight =
        numberOrZero(regexCapture(lines.at(3), QStringLiteral("Source Height\\s+(\\d+)"), 1));
    double aspect = 0;
    // Unlike the fields above, the aspect ratio keeps its previous value when the line holds no
    // number.
    if (readNumber(regexCapture(lines.at(4),
                                QStringLiteral("Source Pixel Aspect Ratio\\s+(\\d+\\.?\\d*)"), 1),
                   aspect))
        pixelAspectRatio = aspect;
}

// False when a field the section needs is no number.
bool MotionHandler::KeyframeData::readDataLine(const QByteArray& line, double width, double height)
{
    const QList<QByteArray> fields = splitRegex(line, QStringLiteral("\t"));
    const int needed = section == 2 ? 2 : 3;
    // A short line is skipped and is no failure; only a field that is present but unreadable
    // rejects the whole data.
    if (fields.size() < needed)
        return true;
    QList<double> values;
    for (int i = 0; i < needed; ++i) {
        double value = 0;
        if (!readNumber(fields.at(i), value))
            return false;
        values.append(value);
    }
    if (section == 1) {
        // Scales from source pixels to script units: with a script 384 wide and a source 1920
        // wide, x = 960 becomes 192.
        const double x = width / sourceWidth * values.at(1);
        const double y = height / sourceHeight * values.at(2);
        // The range check must come before the conversion to int, which is undefined for a double
        // that does not fit. All checks precede the appends, so the position lists and
        // positionCount stay equally long.
        if (std::abs(values.at(0)) > std::numeric_limits<int>::max() || !std::isfinite(x)
            || !std::isfinite(y))
            return false;
        frames.append(int(values.at(0)));
        positionX.append(x);
        positionY.append(y);
        ++positionCount;
    } else if (section == 2) {
        // The sign is turned here, so a source rotation of 30 is stored as -30 and can be added to
        // \frz directly.
        rotation.append(-values.at(1));
    } else {
        scaleX.append(values.at(1));
        scaleY.append(values.at(2));
    }
    return true;
}

void MotionHandler::KeyframeData::discard()
{
    positionX.clear();
    positionY.clear();
    scaleX.clear();
    scaleY.clear();
    rotation.clear();
    frames.clear();
    positionCount = 0;
    readable = false;
}

// Gives every line the same ending, including a last line that had none, because KeyframeData
// splits on that ending alone. A file that cannot be opened gives an empty text, which
// KeyframeData treats as unreadable.
QByteArray MotionHandler::readFile(const QByteArray& path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QByteArray text;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += line + "\r\n";
    }
    return text;
}

QByteArray MotionHandler::regexCapture(const QByteArray& text, const QString& pattern, int group)
{
    const QRegularExpressionMatch match =
        QRegularExpression(pattern).match(QString::fromLatin1(text));
    return match.hasMatch() ? match.captured(group).toLatin1() : QByteArray();
}

// Neighbouring separators yield an empty piece between them, but a separator at the very end
// yields none: "a,,b," split at commas gives "a", "" and "b".
QList<QByteArray> MotionHandler::splitRegex(const QByteArray& text, const QString& separator)
{
    // Latin-1 maps each byte to one character, so the match offsets found in the string are valid
    // positions in the byte array.
    const QString latin = QString::fromLatin1(text);
    const QRegularExpression expression(separator);
    QList<QByteArray> pieces;
    int from = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(latin);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        // An empty match would cut the text without consuming anything.
        if (match.capturedLength() == 0)
            continue;
        pieces.append(text.mid(from, match.capturedStart() - from));
        from = match.capturedEnd();
    }
    if (from < text.size())
        pieces.append(text.mid(from));
    return pieces;
}

// The first entry for a frame wins. A frame that is not listed gives 0, which callers cannot tell
// from a real time of 0.
int MotionHandler::frameTime(const FrameTimes& frameTimes, int frame)
{
    for (const QPair<int, int>& pair : frameTimes) {
        if (pair.first == frame)
            return pair.second;
    }
    return 0;
}

QList<SubCtx::SubtitleDialog> MotionHandler::trackDialog(
    int scriptWidth, int scriptHeight, int pointX, int pointY, const SubCtx::SubtitleDialog& line,
    const QByteArray& keyframeText, const QByteArray& cornerPinText, double sampleAspect,
    const FrameTimes& frameTimes, int step, const QString& featureCountPath,
    const TagCallback& tagCallback)
{
    Q_UNUSED(pointX)
    Q_UNUSED(pointY)
    Q_UNUSED(sampleAspect)
    SubCtx::SubtitleDialog copy = line;
    // This changes the copy that every tracked line is built from, so it has to run before the
    // loop.
    const double frz = takeLineTransform(copy);
    const KeyframeData data(scriptWidth, scriptHeight, keyframeText);
    if (!data.readable) {
        tagCallback(kErrorColour, QCoreApplication::translate("MotionHandler", kUnreadableData));
        return {};
    }
    // A rotation section shorter than the positions leaves the remaining frames unturned.
    const auto rotationAt = [&data](int i) {
        return i < data.rotation.size() ? data.rotation.at(i) : 0.0;
    };
    // Only the change since the first sample counts: with -5 at the start and -12 now, the line
    // turns by -7 on top of its own \frz. Positions, in contrast, are used as they are.
    const double startRotation = rotationAt(0);
    QList<QPointF> positions;
    for (int i = 0; i < data.frames.size(); ++i)
        positions.append(QPointF(data.positionX.at(i), data.positionY.at(i)));
    const QList<PerspectiveTags> perspective =
        readCornerPin(positions, QString::fromUtf8(cornerPinText));
    // A step of 0 or less would keep the loop below from advancing.
    const int stride = qMax(1, step);
    const int count = data.positionCount;
    QList<SubCtx::SubtitleDialog> lines;
    for (int g = 0; g < count; g += stride) {
        const int frame = data.frames.at(g);
        const int start = frameTime(frameTimes, frame);
        // Each line lasts until the next one starts. With 10 samples and a stride of 4, the lines
        // start at samples 0, 4 and 8; the last would reach past sample 9, so it ends 10 after
        // that sample's time. The addition gives a line that covers just the final sample some
        // length. Adding to the frame number assumes that frames are numbered without gaps.
        const int end = g + stride > count - 1 ? frameTime(frameTimes, frame + (count - 1 - g)) + 10
                                               : frameTime(frameTimes, frame + stride);
        // Where there is no perspective for this sample, the null pointer makes buildTrackedLine
        // leave out \frx, \fry and \fax.
        lines.append(buildTrackedLine(copy, frz, rotationAt(g) - startRotation,
                                      data.positionX.at(g), data.positionY.at(g), start, end,
                                      g < perspective.size() ? &perspective.at(g) : nullptr));
    }
    markFewFeaturePoints(lines, featureCountPath);
    tagCallback(kTrackedColour, QCoreApplication::translate("MotionHandler", kFewFeaturePoints));
    return lines;
}

double MotionHandler::tagValue(const QJsonArray& segments, const QString& name)
{
    const QJsonValue value = AssParser::findTagValue(segments, name);
    if (value.isUndefined())
        return 0;
    const double number = value.toVariant().toDouble();
    return std::isfinite(number) ? number : 0;
}

// Returns the line's own \frz and removes the tags that tracking replaces from both texts. The
// angle must be read before the removal loop, which deletes it.
double MotionHandler::takeLineTransform(SubCtx::SubtitleDialog& line)
{
    const QString parsed = QStringLiteral("parsed");
    QJsonArray original = AssParser::parseText(line.ext.original).value(parsed).toArray();
    QJsonArray translation = AssParser::parseText(line.ext.translation).value(parsed).toArray();
    const QString frzName = QStringLiteral("frz");
    double frz = 0;
    if (GlobalSettings::instance()->translationProperty.translationLanguage == -1) {
        frz = tagValue(original, frzName);
    } else {
        // The same test picks the text that buildTrackedLine prefixes, so the angle normally comes
        // from the text that will carry the new tags.
        const bool primaryIsTranslation = tagsGoToTranslation(line);
        const QJsonArray& primary = primaryIsTranslation ? translation : original;
        const QJsonArray& other = primaryIsTranslation ? original : translation;
        QString bare = primaryIsTranslation ? line.ext.translation : line.ext.original;
        SubCtx::replaceAssTags(bare, QString());
        // A primary text with nothing left after the tag replacement has no angle worth keeping,
        // so the other text supplies it if it has one.
        if (bare.isEmpty() && !AssParser::findTagValue(other, frzName).isUndefined())
            frz = tagValue(other, frzName);
        else
            frz = tagValue(primary, frzName);
    }
    for (const char* name : {"frz", "fscx", "fscy", "pos", "org"}) {
        translation = AssParser::removeTag(translation, QLatin1String(name), false);
        original = AssParser::removeTag(original, QLatin1String(name), false);
    }
    line.ext.translation = AssParser::segmentsToStrings(translation).join(QString()).trimmed();
    line.ext.original = AssParser::segmentsToStrings(original).join(QString()).trimmed();
    return frz;
}

// Small negative values round to "-0.00", for example -0.001; the sign is dropped so that equal
// angles are written alike.
QString MotionHandler::tagNumber(double value)
{
    const QString text = QString::number(value, 'f', 2);
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

SubCtx::SubtitleDialog MotionHandler::buildTrackedLine(const SubCtx::SubtitleDialog& line,
                                                       double frz, double relativeRotation,
                                                       double x, double y, int start, int end,
                                                       const PerspectiveTags* perspective)
{
    // An own \frz of 10 and a relative rotation of -7 give \frz3.00. The angle comes from the
    // rotation data even when perspective is given; the frz in that record is not written.
    const double angle = round2(relativeRotation + frz);
    QString block = QStringLiteral("{\\frz%1\\pos(%2,%3)")
                        .arg(tagNumber(angle), tagNumber(x), tagNumber(y));
    if (perspective)
        block += QStringLiteral("\\frx%1\\fry%2\\fax%3")
                     .arg(tagNumber(perspective->frx), tagNumber(perspective->fry),
                          tagNumber(perspective->fax));
    block += QLatin1Char('}');
    SubCtx::SubtitleDialog tracked = line;
    QString& text = tagsGoToTranslation(line) ? tracked.ext.translation : tracked.ext.original;
    // The block goes in front of the text, whose old \frz and \pos takeLineTransform has already
    // taken out.
    text.prepend(block);
    tracked.start = start;
    tracked.end = end;
    return tracked;
}

void MotionHandler::markFewFeaturePoints(QList<SubCtx::SubtitleDialog>& lines, const QString& path)
{
    const QStringList pieces = Common::readTextFile(path, QStringLiteral("UTF-8")).split(QLatin1Char('\n'));
    if (pieces.size() <= 2)
        return;
    const QString message = QCoreApplication::translate("MotionHandler", kFewFeaturePoints);
    // Row i of the file belongs to line i. The first and last entries on both sides are left out;
    // for the file, the last piece is what follows its final line break.
    for (int i = 1; i < pieces.size() - 1 && i < lines.size() - 1; ++i) {
        const QStringList fields = pieces.at(i).simplified().split(QLatin1Char(' '));
        // A second field that is no number counts as 0 and therefore marks the line too.
        if (fields.size() > 1 && fields.at(1).toInt() < kFewFeaturePointLimit)
            lines[i].tags.append(qMakePair(message, message));
    }
}

// Turns a point about a centre, both in script units. The work is done in video pixels with x
// stretched by the aspect, so that the turn keeps its shape, and the result is scaled back. With
// equal sizes, aspect 1 and the centre at 0,0, the point 10,0 turned by 90 degrees lands at 0,-10,
// which is upwards on a screen whose y grows downwards.
QPointF MotionHandler::transformPoint(double x, double y, double centreX, double centreY,
                                      double angle, double scriptWidth, double scriptHeight,
                                      double videoWidth, double videoHeight, double aspect)
{
    // Each of these values is a divisor, directly or through sx and sy, so a zero returns the
    // point unturned.
    if (videoWidth == 0 || videoHeight == 0 || scriptWidth == 0 || scriptHeight == 0 || aspect == 0)
        return QPointF(x, y);
    const double sx = scriptWidth / videoWidth;
    const double sy = scriptHeight / videoHeight;
    const double ax = centreX * aspect / sx;
    const double dx = x * aspect / sx - ax;
    const double oy = centreY / sy;
    const double dy = y / sy - oy;
    const double r = std::sqrt(dx * dx + dy * dy);
    const double theta = Common::degreesToRadians(Common::radiansToDegrees(std::atan2(dy, dx)) - angle);
    return QPointF((std::cos(theta) * r + ax) / aspect * sx, (std::sin(theta) * r + oy) * sy);
}

QList<MotionHandler::PerspectiveTags> MotionHandler::readCornerPin(const QList<QPointF>& positions,
                                                                   const QString& text)
{
    if (text.isEmpty())
        return {};
    const QStringList pieces = text.split(QLatin1Char('\n'));
    const QString header = QStringLiteral("Effects\tCC Power Pin #1\tCC Power Pin-000%1");
    if (pieces.size() < 10 || withoutWhiteSpace(pieces.at(9)) != withoutWhiteSpace(header.arg(2))) {
        qDebug().noquote()
            << "I have no idea what kind of data you pasted in, but I'm sure it's not what I "
               "wanted.\n\nI need After Effects CC Power Pin data.\n\nPress the HELP button in "
               "the script if you don't know what you're doing.\n\n";
        return {};
    }
    // Counts 27 lines that hold no samples and shares the rest among four corners: 67 lines give
    // 10 samples each. A text too short for that gives a negative count, and the loops below then
    // do nothing.
    const int perCorner = (pieces.size() - 27) / 4;
    QStringList bare;
    for (const QString& piece : pieces)
        bare.append(withoutWhiteSpace(piece));
    // Top left, top right, bottom left, bottom right, as the sections come.
    QList<QList<Point>> corners;
    int frames = qMin(perCorner, positions.size());
    for (int corner = 2; corner <= 5; ++corner) {
        // Sections are found by their header text; the samples start two lines on, after the
        // column headings.
        const int headerAt = bare.indexOf(withoutWhiteSpace(header.arg(corner)));
        if (headerAt < 0)
            return {};
        const int start = headerAt + 2;
        // The count can only shrink from corner to corner, so the final value is a valid bound for
        // all four lists as well as for positions.
        frames = qMin(frames, pieces.size() - start);
        QList<Point> points;
        for (int k = 0; k < frames; ++k) {
            const QStringList fields = pieces.at(start + k).simplified().split(QLatin1Char(' '));
            const double x = fields.size() > 1 ? numberOrZero(fields.at(1).toLatin1()) : 0;
            const double y = fields.size() > 2 ? numberOrZero(fields.at(2).toLatin1()) : 0;
            points.append({roundedCoordinate(x), roundedCoordinate(y), 0});
        }
        corners.append(points);
    }
    QList<PerspectiveTags> result;
    for (int l = 0; l < frames; ++l) {
        // Swaps the last two sections so that the corners run around the outline. perspectiveTags
        // needs this order, as it takes 0-2 and 1-3 for the diagonals.
        const Quad quad{corners[0].at(l), corners[1].at(l), corners[3].at(l), corners[2].at(l)};
        result.append(perspectiveForFrame(quad, positions.at(l)));
    }
    return result;
}

MotionHandler::PerspectiveTags MotionHandler::perspectiveForFrame(const Quad& quad,
                                                                  const QPointF& position)
{
    // The tracked position is the origin because the tracked line has lost its \org, and ASS then
    // rotates about \pos.
    return perspectiveTags(quad, {position.x(), position.y(), 0});
}

MotionHandler::Point MotionHandler::lineIntersection(const Point& a1, const Point& a2,
                                                     const Point& b1, const Point& b2)
{
    // Parallel lines get a point very far along the first line in place of a division by zero.
    // With z at 0, as here, the length tested is the size of den.
    if (length(cross(a2 - a1, b2 - b1)) == 0)
        return a1 + 1e30 * (a2 - a1);
    const double den = (a1.x - a2.x) * (b1.y - b2.y) - (a1.y - a2.y) * (b1.x - b2.x);
    const double a = a1.x * a2.y - a1.y * a2.x;
    const double b = b1.x * b2.y - b1.y * b2.x;
    return {((b1.x - b2.x) * a - (a1.x - a2.x) * b) / den,
            ((b1.y - b2.y) * a - (a1.y - a2.y) * b) / den, 0};
}

// Places the corners in space so that both diagonals meet at their midpoints, then reads the
// plane's angles and the shear from them. A fit that degenerates gives the zero record.
MotionHandler::PerspectiveTags MotionHandler::perspectiveTags(const Quad& quad, const Point& origin)
{
    if (quad.size() != 4)
        return {};
    const double screenDistance = 312.5;
    const double pi = 3.141592653589793;
    Point q[4];
    // Moves the origin to 0,0, on the line of sight, so that the angles are those of a rotation
    // about it.
    for (int i = 0; i < 4; ++i)
        q[i] = quad.at(i) - origin;
    for (Point& p : q)
        p.z = 0;
    const Point centre = lineIntersection(q[0], q[2], q[1], q[3]);
    Point r[4];
    for (int i = 0; i < 4; ++i)
        r[i] = {q[i].x, q[i].y, screenDistance};
    const Point cd{centre.x, centre.y, screenDistance};
    Point v[4];
    // Each corner may slide along its ray from the eye. k moves the far end until the diagonal's
    // midpoint lies on the ray through the crossing, and s then brings that midpoint to the
    // crossing itself. With the crossing at 0,0 and corners 20 and 10 away from it, k is 2 and s
    // is 2/3, so the depths become about 208.3 and 416.7, whose mean is 312.5. Sharing one
    // midpoint makes the four points a parallelogram.
    for (const auto& [i, j] : {std::pair<int, int>{0, 2}, std::pair<int, int>{1, 3}}) {
        const double k = length(cross(r[i], cd)) / length(cross(r[j], cd));
        const Point m = 0.5 * (r[i] + k * r[j]);
        const double s = screenDistance / m.z;
        v[i] = s * r[i];
        v[j] = (s * k) * r[j];
    }
    const Point n = cross(v[1] - v[0], v[2] - v[0]);
    const Point screenNormal = cross(r[1] - r[0], r[2] - r[0]);
    // The negated test also catches NaN from a collapsed quad. Since screenNormal has only a z
    // part, passing it also means that n.z is not zero and can be divided by.
    if (!(dot(n, screenNormal) > 0))
        return {};
    PerspectiveTags tags;
    // Turning by ry takes the x part out of the normal and rx then takes out its y part, which
    // leaves the plane parallel to the screen. Each later angle is measured after the earlier
    // turns, so the order is fixed.
    const double ry = std::atan(n.x / n.z);
    tags.fry = round2(-ry * 180 / pi);
    const Point turned = rotY(n, ry);
    double rx = -std::atan(turned.y / turned.z);
    // A negative z means that the corners run the other way round, as in a mirrored picture, so
    // the plane is turned half a circle to show its back.
    if (screenNormal.z < 0)
        rx += pi;
    tags.frx = round2(-rx * 180 / pi);
    // With the plane flat, the direction of the top edge gives the remaining turn.
    const Point w = rotX(rotY(v[1] - v[0], ry), rx);
    const double rz = std::atan2(w.y, w.x);
    tags.frz = round2(-rz * 180 / pi);
    const Point shear = rotZ(rotX(rotY(v[3] - v[0], ry), rx), rz);
    // After all turns the left edge would be upright without shear; an edge of 5 across and 50
    // down gives \fax 0.1. An edge with no height divides by zero, which the finite check turns
    // into the zero record.
    tags.fax = shear.x / shear.y;
    return isFinite(tags) ? tags : PerspectiveTags();
}
