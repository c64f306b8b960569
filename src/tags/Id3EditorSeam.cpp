#include "tags/Id3EditorSeam.h"

namespace id3_editor {

namespace {

Editor& installed()
{
    static Editor editor;
    return editor;
}

}  // namespace

void showModal(QWidget* owner, const Request& request)
{
    if (const Editor editor = installed())
        editor(owner, request);
}

void setEditor(Editor editor)
{
    installed() = std::move(editor);
}

}  // namespace id3_editor
