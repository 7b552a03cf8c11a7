/*
 * Records what the program does with its progress window as text events in the owner's list, from
 * "open" through the calls to "close". The window holds a reference to its owner, which must
 * outlive it because even the destructor writes there.
 */
#include "support/ScriptedPrompts.h"

namespace {

class CScriptedProgress final : public IProgress {
public:
    explicit CScriptedProgress(CScriptedPrompts& owner) : owner_(owner) {}
    ~CScriptedProgress() override { owner_.progressEvents.push_back("close"); }

    void BeginModal(std::string_view caption, bool) override { Record("modal " + std::string(caption)); }
    void SetBounds(int lower, int upper, int step) override
    {
        Record("bounds " + std::to_string(lower) + " " + std::to_string(upper) + " " + std::to_string(step));
    }
    void ShowMessage(std::string_view text) override { Record("message " + std::string(text)); }
    void Advance() override
    {
        Record("advance");
        // The count is raised before it is compared, so the first call is 1 and a cancelAtAdvance
        // of 0 never matches. With 2, the second call cancels; after that the window stays
        // cancelled and the counting stops.
        cancelled_ = cancelled_ || ++advances_ == owner_.cancelAtAdvance;
    }
    void PumpMessages(bool) override {}
    bool IsCancelled() const override { return cancelled_; }

private:
    void Record(std::string event) { owner_.progressEvents.push_back(std::move(event)); }

    CScriptedPrompts& owner_;
    int advances_ = 0;
    bool cancelled_ = false;
};

}  // namespace

std::unique_ptr<IProgress> CScriptedPrompts::OpenProgress(std::string_view title)
{
    progressEvents.push_back("open " + std::string(title));
    return std::make_unique<CScriptedProgress>(*this);
}

std::vector<std::string> CScriptedPrompts::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const Message& message : messages) texts.push_back(message.text);
    return texts;
}
