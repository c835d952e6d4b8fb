#pragma once
// The vocal separation page.

#include "Frames/placeholderpage.h"

class SpleeterGuiPage : public PlaceholderPage {
    Q_OBJECT
public:
    explicit SpleeterGuiPage(QWidget* parent = nullptr);
};
