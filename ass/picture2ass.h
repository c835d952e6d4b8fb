#pragma once
// The picture editor's own conversion of the picture it holds into ASS lines. Called on the
// worker thread of Picture2AssTask, so the implementation synchronises with its editor itself.

class Picture2Ass
{
public:
    virtual ~Picture2Ass() = default;
    virtual void convert() = 0;
};
