#pragma once
// The font family chooser of the style editors: the installed families, each drawn in its own
// face. A font set from outside is taken only when its family is installed, and a typed family
// counts by the face the system really uses for it.

#include <QComboBox>
#include <QFont>
#include <QFontDatabase>

class LocalFontComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QFontDatabase::WritingSystem writingSystem READ writingSystem WRITE
                   setWritingSystem)
    Q_PROPERTY(FontFilters fontFilters READ fontFilters WRITE setFontFilters)
    Q_PROPERTY(QFont currentFont READ currentFont WRITE setCurrentFont NOTIFY currentFontChanged)
public:
    enum FontFilter {
        AllFonts = 0,
        ScalableFonts = 0x1,
        NonScalableFonts = 0x2,
        MonospacedFonts = 0x4,
        ProportionalFonts = 0x8,
    };
    Q_DECLARE_FLAGS(FontFilters, FontFilter)
    Q_FLAG(FontFilters)

    explicit LocalFontComboBox(QWidget* parent = nullptr);
    ~LocalFontComboBox() override;

    void setWritingSystem(QFontDatabase::WritingSystem system);
    QFontDatabase::WritingSystem writingSystem() const;
    void setFontFilters(FontFilters filters);
    FontFilters fontFilters() const;
    QFont currentFont() const;
    QSize sizeHint() const override;

signals:
    void currentFontChanged(const QFont& f);

public slots:
    void setCurrentFont(const QFont& f);
    void updateModel();
    void currentChanged(const QString& text);

protected:
    bool event(QEvent* event) override;

private:
    QStringList listedFamilies(int* currentIndex) const;

    FontFilters m_filters = AllFonts;
    QFont m_currentFont;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(LocalFontComboBox::FontFilters)
