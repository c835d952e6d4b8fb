#pragma once
// Which rows of the syllable check table are hidden.

class QStandardItem;
class SyllableConsistencyDialog;

class SyllableFilterBase {
public:
    virtual ~SyllableFilterBase() = default;
    // True when the row of the line is to be hidden.
    virtual bool isFilteredOut(QStandardItem* item) const = 0;
};

class SyllableFilterAll : public SyllableFilterBase {
public:
    bool isFilteredOut(QStandardItem*) const override { return false; }
};

// With overlapOnly only the lines of the last check's overlap list are shown, else all others.
class SyllableFilterOverlap : public SyllableFilterBase {
public:
    SyllableFilterOverlap(const SyllableConsistencyDialog* dialog, bool overlapOnly);
    bool isFilteredOut(QStandardItem* item) const override;

private:
    const SyllableConsistencyDialog* m_dialog;
    bool m_overlapOnly;
};
