#pragma once
// What a line text editor asks the page that holds it: the page decides whether the context
// menu offers "add to term library".

class DialogTextEditOwner
{
public:
    virtual ~DialogTextEditOwner() = default;

    virtual bool originalTextSelected() const = 0;
};
