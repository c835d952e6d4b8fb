#pragma once
// Edits the document's punctuation filter: one rule for the original, one for the translation.

#include "document/subctx.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;

class PunctFilterSettingDialog : public QDialog {
    Q_OBJECT
public:
    explicit PunctFilterSettingDialog(QWidget* parent = nullptr);

    // The enable flag is neither shown nor returned: it stays the caller's.
    void setPunctProcessInfo(const SubCtx::SubPunctProcessInfo& info);
    SubCtx::SubPunctProcessInfo punctProcessInfo() const;

private:
    // The controls of one text's rule.
    struct RuleForm {
        QCheckBox* replaceCheck;
        QLineEdit* replaceChars;
        QComboBox* replaceCount;
        QCheckBox* removeCheck;
        QLineEdit* removeChars;
    };

    QWidget* ruleGroup(const QString& prefix, const char* groupName, const QString& title,
                       const char* withLabel, const char* spaceLabel, RuleForm& form);
    static void showRule(const RuleForm& form, const SubCtx::SubPunctProcessRule& rule);
    static void readRule(const RuleForm& form, SubCtx::SubPunctProcessRule& rule);

    RuleForm m_original;
    RuleForm m_translation;
};
