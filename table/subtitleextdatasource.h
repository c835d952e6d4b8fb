#pragma once
// What a page implements to fill the table model's extra dubbing columns (accent, sample voice,
// dub style). The model does not own it.

class SubtitleTableModel;

class SubtitleExtDataSource
{
public:
    // Fills the extra columns of the row from its line's dub record.
    virtual void updateExtColumns(int row, SubtitleTableModel* model) = 0;

protected:
    ~SubtitleExtDataSource() = default;
};
