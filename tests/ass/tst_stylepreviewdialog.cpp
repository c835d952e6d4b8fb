/*
 * Drives the style preview dialog without showing it, by choosing templates in its combo box and
 * reading back the pixmap of its preview label. Pictures are compared with each other and by the
 * number of pixels that cover the checkerboard, so no stored reference image is needed.
 */
#include "ass/assstylemanager.h"
#include "ass/stylepreviewdialog.h"

#include <QComboBox>
#include <QLabel>
#include <QtTest>

namespace {

QImage preview(const StylePreviewDialog& dialog)
{
    return dialog.findChild<QLabel*>("previewLabel")->pixmap(Qt::ReturnByValue).toImage();
}

// Counts the pixels that are neither of the checkerboard's two greys.
int drawnPixels(const QImage& image)
{
    const QImage frame = image.convertToFormat(QImage::Format_RGB32);
    // The first grey comes from the corner and the second from the first different pixel in the
    // top row. This relies on the preview text staying clear of that row.
    const QRgb first = frame.pixel(0, 0);
    QSet<QRgb> board{first};
    for (int x = 0; x < frame.width() && board.size() < 2; ++x)
        board << frame.pixel(x, 0);
    int drawn = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            drawn += board.contains(frame.pixel(x, y)) ? 0 : 1;
    return drawn;
}

} // namespace

class TestStylePreviewDialog : public QObject
{
    Q_OBJECT

private slots:
    void previewsEachTemplate();
    void noticeFlag();
    void unknownTemplateKeepsPreview();
};

void TestStylePreviewDialog::previewsEachTemplate()
{
    StylePreviewDialog dialog;
    auto* combo = dialog.findChild<QComboBox*>("styleTemplateCombo");
    QCOMPARE(combo->count(), 3);
    QList<QImage> previews;
    for (int i = 0; i < combo->count(); ++i) {
        combo->setCurrentIndex(i);
        QCOMPARE(dialog.selectedTemplate(), combo->itemText(i));
        const QImage image = preview(dialog);
        QVERIFY2(!image.isNull(), qPrintable(combo->itemText(i)));
        QVERIFY2(drawnPixels(image) > 200, qPrintable(combo->itemText(i)));
        // Compared with all earlier pictures, so a preview that stays the same after a change of
        // template is caught.
        for (const QImage& earlier : previews)
            QVERIFY(image != earlier);
        previews << image;
    }
}

void TestStylePreviewDialog::noticeFlag()
{
    StylePreviewDialog plain;
    // isHidden() tells whether the label itself was hidden. isVisible() would be false in both
    // dialogs, because neither is shown.
    QVERIFY(plain.findChild<QLabel*>("labelHint")->isHidden());
    QCOMPARE(plain.minimumHeight(), 536);
    QCOMPARE(plain.maximumHeight(), 536);
    StylePreviewDialog notice(nullptr, true);
    QVERIFY(!notice.findChild<QLabel*>("labelHint")->isHidden());
}

void TestStylePreviewDialog::unknownTemplateKeepsPreview()
{
    StylePreviewDialog dialog;
    // The cache key identifies the pixmap's content, so an equal key means the label kept its
    // pixmap; even an identical picture drawn anew would have another key.
    const qint64 key = dialog.findChild<QLabel*>("previewLabel")->pixmap(Qt::ReturnByValue).cacheKey();
    auto* combo = dialog.findChild<QComboBox*>("styleTemplateCombo");
    combo->addItem("Missing");
    combo->setCurrentIndex(combo->count() - 1);
    QCOMPARE(dialog.findChild<QLabel*>("previewLabel")->pixmap(Qt::ReturnByValue).cacheKey(), key);
}

QTEST_MAIN(TestStylePreviewDialog)
#include "tst_stylepreviewdialog.moc"
