#pragma once
// Edits the text and the display attributes of one ruby. Every change leaves at once through
// the two signals; closing the dialog adds nothing.

#include "formats/assrubyref.h"

#include <QDialog>
#include <QList>

namespace Ui {
class AssShowRubyEditDialog;
}

class AssShowRubyEditDialog : public QDialog {
    Q_OBJECT
public:
    explicit AssShowRubyEditDialog(QWidget* parent = nullptr);
    ~AssShowRubyEditDialog() override;

    void setVertical(bool vertical);
    void setRuby(const AssRubyRef& ref);
    QList<AssRubyRef> editResult() const;

signals:
    void rubyChanged();
    void rubyAttrChanged(QString rubyAttrKey, QString rubyAttrValue, int rubyIndex);

public slots:
    void on_clearRubyPushButton_clicked();

private:
    void connectAttributeControls();
    void loadAttributes(const QVariantMap& attributes);
    void onKanaChanged(int row, int column);
    void updateSelection();
    void setAttributesEnabled(bool enabled);
    void changeAttribute(const QString& key, const QString& value);
    void setRubyValue(const QString& key, const QString& value, const QList<int>& ids);
    void rebuildResult();

    Ui::AssShowRubyEditDialog* ui;
    QList<AssRubyRef> m_result;
    QList<int> m_selectedIds;
};
