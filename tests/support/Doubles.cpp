/*
 * Scripted dialogs: each call pops the next queued answer for its kind of dialog and falls back to
 * a neutral answer when that queue is empty. Messages, folder prompts and file dialog options are
 * recorded in call order for the test to inspect.
 */
#include "support/Doubles.h"

namespace testing_support {

platform::Answer FakeDialogs::message(QWidget* parent, const QString& text, platform::Icon icon,
                                      platform::Buttons buttons, const QString& title)
{
    messages.push_back({title, text, icon, buttons, parent});
    if (!answers.empty()) {
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // Unscripted questions are answered Yes, anything else Ok.
    switch (buttons) {
    case platform::Buttons::YesNo:
    case platform::Buttons::YesNoCancel: return platform::Answer::Yes;
    default: return platform::Answer::Ok;
    }
}

std::optional<QString> FakeDialogs::inputBox(QWidget*, const QString&, const QString&, const QString& defaultText)
{
    // With nothing queued the default text is accepted as typed; a queued std::nullopt is returned
    // as it is.
    if (inputs.empty())
        return defaultText;
    auto v = inputs.front();
    inputs.pop_front();
    return v;
}

QStringList FakeDialogs::openFiles(QWidget*, const platform::FileDialogOptions& options)
{
    // Options are kept even when no answer is queued, which then yields an empty list.
    fileDialogs.push_back(options);
    if (openAnswers.empty())
        return {};
    auto v = openAnswers.front();
    openAnswers.pop_front();
    return v;
}

QString FakeDialogs::saveFile(QWidget*, const platform::FileDialogOptions& options)
{
    fileDialogs.push_back(options);
    if (saveAnswers.empty())
        return {};
    auto v = saveAnswers.front();
    saveAnswers.pop_front();
    return v;
}

QString FakeDialogs::pickFolder(QWidget*, const QString& prompt)
{
    folderPrompts << prompt;
    if (folderAnswers.empty())
        return {};
    auto v = folderAnswers.front();
    folderAnswers.pop_front();
    return v;
}

}  // namespace testing_support
