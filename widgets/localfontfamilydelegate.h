#pragma once
// Draws a font family entry in its own face, with a sample of the script the family serves.

#include <QAbstractItemDelegate>
#include <QFontDatabase>
#include <QIcon>

class LocalFontFamilyDelegate : public QAbstractItemDelegate {
    Q_OBJECT
public:
    explicit LocalFontFamilyDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Any: each family shows the sample of its own script.
    QFontDatabase::WritingSystem writingSystem = QFontDatabase::Any;

private:
    QIcon m_truetype;
    QIcon m_bitmap;
};
