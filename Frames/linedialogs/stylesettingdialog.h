#pragma once
// Sets the style, the translation and original head styles and the layer of the selected lines
// of an ASS document at once. Each style box offers the document's styles; "(No modify)" leaves
// that reference of every line alone and "(Clear)" removes a head style. A "view" button edits
// the chosen document style at once, reported through modifyFileStyle.
//
// The opener passes -1 as the initial layer when the lines have different layers: the layer box
// then starts on "(No modify)", and only a number the user picks counts as a change.

#include "document/subctx.h"

#include <QDialog>
#include <QSet>
#include <QString>
#include <QStringList>

class QComboBox;
class QSpinBox;
class SubtitleModelBase;

class StyleSettingDialog : public QDialog
{
    Q_OBJECT

public:
    StyleSettingDialog(SubtitleModelBase* model, const QStringList& styleNames,
                       const QSet<QString>& lineStyles, const QSet<QString>& translationStyles,
                       const QSet<QString>& originalStyles, int initialLayer,
                       QWidget* parent = nullptr);

    bool isStyleAttrModified() const;
    bool isTranslationStyleModified() const;
    bool isOriginalStyleModified() const;
    QString styleAttr() const;
    QString translationStyle() const;
    QString originalStyle() const;
    int layer() const;
    bool isLayerModified() const;

signals:
    void modifyFileStyle(QString styleName, SubCtx::SubtitleStyle oldStyle,
                         SubCtx::SubtitleStyle newStyle);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_stylePushButton_clicked();
    void on_translationStylePushButton_clicked();
    void on_originalStylePushButton_clicked();

private:
    void buildForm();
    void fillStyleBox(QComboBox* box, const QStringList& styleNames, const QSet<QString>& common,
                      bool offersClear);
    void viewStyle(const QComboBox* box);

    SubtitleModelBase* m_model = nullptr;
    const int m_initialLayer;
    QComboBox* m_styleAttrCombo = nullptr;
    QComboBox* m_transStyleCombo = nullptr;
    QComboBox* m_originalStyleCombo = nullptr;
    QSpinBox* m_spinBoxLayer = nullptr;
};
