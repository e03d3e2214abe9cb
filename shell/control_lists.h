// The engine's two lists as the main window holds them: the folders are the
// combo box's entries, the pictures the list box's items with its caret as
// the current item.
#pragma once

#include "engine/lists.h"
#include "vcl/stdctrls.h"

namespace shell {

class ComboBoxFolders : public engine::FolderList {
public:
    explicit ComboBoxFolders(vcl::TComboBox& combo) : combo_(combo) {}
    int Count() const override { return combo_.Count(); }
    std::string At(int index) const override { return combo_.Item(index); }
    void Clear() override { combo_.Clear(); }
    void Append(const std::string& folder) override { combo_.Add(folder); }

private:
    vcl::TComboBox& combo_;
};

class ListBoxPictures : public engine::PictureList {
public:
    explicit ListBoxPictures(vcl::TListBox& list) : list_(list) {}
    int Count() const override { return list_.Count(); }
    std::string At(int index) const override { return list_.Item(index); }
    void Clear() override { list_.Clear(); }
    void Append(const std::string& path) override { list_.Add(path); }
    int Current() const override { return list_.ItemIndex(); }
    void SetCurrent(int index) override { list_.SetItemIndex(index); }

private:
    vcl::TListBox& list_;
};

}  // namespace shell
