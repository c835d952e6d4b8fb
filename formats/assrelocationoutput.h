#pragma once
// Writes ruby and vertical lines as positioned ASS events. Finished layouts are kept for the
// whole process by line index, so an unchanged line is not laid out again and project files
// can carry them.

#include "formats/asscharpieces.h"
#include "formats/assrubyref.h"
#include "document/subctx.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>

struct AssLayoutCacheEntry {
    bool hasRuby = false;
    bool vertical = false;
    bool singleLanguage = false; // the settings had no translation language
    double parFactor = 0.0;
    QVariantMap assFields;
    SubCtx::SubExtData ext;
    QString text; // the positioned "Dialogue: " lines
    QByteArray digest; // of the resolution, aspect and styles the layout was made with
};

class AssRelocationOutput : public QObject
{
    Q_OBJECT

public:
    using CacheEntry = AssLayoutCacheEntry;

    // One laid-out glyph; lengths in 1/64 pixel unless a step has turned them into pixels.
    struct GlyphBox {
        uint codepoint = 0;
        int x = 0; // pen position on the baseline
        int y = 0;
        int left = 0; // the glyph's box around the pen, y growing downwards
        int top = 0;
        int right = 0;
        int bottom = 0;
        int ascent = 0;
        int descent = 0;
        int advance = 0;
        int rubyId = 0;
        int group = 0;
    };

    // One row (one column of vertical text) of glyphs, spaces and line feeds left out.
    struct LayoutItem {
        bool newRow = false; // on another baseline than the row before
        double heightRatio = 1.0; // (ascender - descender) / units per EM of the first face
        QList<GlyphBox> boxes;
    };

    // One ruby annotation; positions in pixels, its own glyphs in 1/64 pixel.
    struct RubyLayout {
        int width = 0;
        int height = 0;
        int x = 0; // bottom-left anchor of its event
        int y = 0;
        int spanLength = 0; // of the longest base run it was placed over
        int row = -1; // -1 until placed
        int above = 1; // 1: above the row, 0: below
        int shiftX = 0;
        int shiftY = 0;
        int alignMode = 0; // 0 centred, 1 flush with the run's end, 2 with its start, 3 spread
        QString fontTags;
        QString spacingTag;
        AssRubyRef ref;
        QList<GlyphBox> boxes;

        void placeHorizontal(int runStart, int runEnd, int baseline, int aboveDistance,
                             int belowDistance, int rowIndex, double aspectFactor);
        // Beside the run from runStart to runEnd down the column; x from the column's last box.
        void placeVertical(int runStart, int runEnd, int columnX, int leftDistance,
                           int rightDistance, int columnIndex);
    };

    // A run of horizontal characters inside a vertical line, written as one event.
    struct HorizontalGroup {
        int width = 0; // pixels
        int height = 0;
        int x = 0; // bottom-left anchor of its event
        int y = 0;
        int column = -1;
        QString text;
        QList<AssCharItem> items;
        QList<GlyphBox> boxes; // 1/64 pixel
    };

    // How far a turned glyph's report lies from its pen, by probe text; it holds for the
    // styles of one document, which `styles` identifies.
    struct ColumnShifts {
        QByteArray styles;
        QHash<QString, QPoint> byProbe;
    };

    // One event of a layout: the style it is written in and its text.
    struct LaidOutEvent {
        QString style;
        QString text;
    };

    explicit AssRelocationOutput(QObject* parent = nullptr);

    // Appends the positioned events of one ruby or vertical line, from the cache when it holds
    // a layout made for the line as it is now. False, with nothing appended, when the line
    // cannot be laid out.
    bool outputDialog(QString& out, const SubCtx::SubtitleDialog& line, const QStringList& fields,
                      const SubCtx::SubtitleData& document, bool bilingual, bool useDubTiming,
                      bool useCloneDub);

    // What a line's layout depends on besides the line: play resolution, display aspect, the
    // line's style with its derived styles, and whether its translation is laid out with it.
    static QByteArray layoutDigest(const SubCtx::SubtitleData& document,
                                   const SubCtx::SubtitleDialog& line, bool bilingual = false);
    // (PlayResX / PlayResY in single precision) / display aspect; 1 without an aspect.
    static double aspectFactor(const SubCtx::SubtitleData& document);
    static QString scaleStyleValue(const QVariant& value, double factor);
    // 1/64 pixel to whole pixels, rounding halves up on signed values.
    static int toPixels(int value);
    // Spaces and line feeds get no glyph box, so the layouts count every other character.
    static bool countsAsCharacter(char32_t character);
    // "{\pos(x, y)\an1" + tags + "}" + text.
    static QString positionedText(int x, int y, const QString& tags, const QString& text);
    // Top-left corner of a block `width` x `height` by alignment, from a position text "x,y"
    // or, without one, from the margins.
    static QPoint blockCorner(int alignment, const QString& position, int width, int height,
                              const QSize& resolution, int marginL, int marginR, int marginV);
    // A copy of the line alone with `tags` and `text` as its text, timed for measuring; glyph
    // positions in 1/64 pixel.
    static QList<LayoutItem> measureText(const SubCtx::SubtitleData& measuring,
                                         const SubCtx::SubtitleDialog& line, const QString& tags,
                                         const QString& text);
    // Left, top, right, bottom of boxes whose x and y are already in pixels; 32000, 32000,
    // -32000, -32000 without boxes.
    static void boundingBox(const QList<LayoutItem>& lines, double& left, double& top,
                            double& right, double& bottom);
    // Characters first + 1 to last, spaces and line feeds not counted, with their tags.
    static QString textSlice(const QList<AssCharPiece>& pieces, int first, int last);

    // Lock layoutCacheMutex() around every use of the map.
    static QMap<int, AssLayoutCacheEntry>& layoutCache();
    static QMutex& layoutCacheMutex();

private:
    bool cachedLayout(const SubCtx::SubtitleDialog& line, bool singleLanguage,
                      const QByteArray& digest, QString& text) const;
    QString layOut(const SubCtx::SubtitleDialog& line, const QStringList& fields,
                   SubCtx::SubtitleData measuring, bool bilingual, bool singleLanguage);
    QList<LaidOutEvent> layOutHorizontal(const SubCtx::SubtitleData& measuring,
                                         const SubCtx::SubtitleDialog& line,
                                         const QList<AssCharPiece>& pieces,
                                         QMap<int, RubyLayout>& rubies) const;
    QMap<int, RubyLayout> buildRubyLayouts(const SubCtx::SubtitleData& measuring,
                                           const SubCtx::SubtitleDialog& line,
                                           const QList<SubCtx::AssPiece>& originalPieces) const;
    void placeRubyRows(QList<QList<GlyphBox>>& rows, QMap<int, RubyLayout>& rubies) const;
    QList<LaidOutEvent> layOutVertical(const SubCtx::SubtitleData& measuring,
                                       const SubCtx::SubtitleDialog& line,
                                       const QList<AssCharPiece>& pieces,
                                       QMap<int, RubyLayout>& rubies) const;
    // Moves rows (columns of a vertical line), their groups and rubies to the line's place.
    void placeBlock(const SubCtx::SubtitleData& measuring, const SubCtx::SubtitleDialog& line,
                    const QList<AssCharPiece>& pieces, QList<QList<GlyphBox>>& rows,
                    QMap<int, RubyLayout>& rubies, QMap<int, HorizontalGroup>& groups) const;

    double m_aspectFactor = 0.0;
    mutable ColumnShifts m_columnShifts; // a cache of measurements, kept across lines
};
