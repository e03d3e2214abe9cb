// The two lists the engine works on: the user's picture folders and the
// pictures found in them, with the picture list's current item.
#pragma once

#include <string>
#include <vector>

namespace engine {

class FolderList {
public:
    virtual ~FolderList() = default;
    virtual int Count() const = 0;
    virtual std::string At(int index) const = 0;
    virtual void Clear() = 0;
    virtual void Append(const std::string& folder) = 0;
};

// The current item follows the rules of a list box's caret: a rebuild puts it
// at 0; setting an index outside the list is ignored; reading a path outside
// the list raises EStringListError.
class PictureList {
public:
    virtual ~PictureList() = default;
    virtual int Count() const = 0;
    virtual std::string At(int index) const = 0;
    // Empties the list; the current item goes back to 0.
    virtual void Clear() = 0;
    // Raises EOutOfResources ("Impossible d'insérer une ligne") when the list can't grow.
    virtual void Append(const std::string& path) = 0;
    virtual int Current() const = 0;
    virtual void SetCurrent(int index) = 0;
};

class MemoryFolderList : public FolderList {
public:
    MemoryFolderList() = default;
    explicit MemoryFolderList(std::vector<std::string> entries) : entries_(std::move(entries)) {}
    int Count() const override { return static_cast<int>(entries_.size()); }
    std::string At(int index) const override;
    void Clear() override { entries_.clear(); }
    void Append(const std::string& folder) override { entries_.push_back(folder); }
    std::vector<std::string>& entries() { return entries_; }

private:
    std::vector<std::string> entries_;
};

class MemoryPictureList : public PictureList {
public:
    int Count() const override { return static_cast<int>(paths_.size()); }
    std::string At(int index) const override;
    void Clear() override;
    void Append(const std::string& path) override;
    int Current() const override { return current_; }
    void SetCurrent(int index) override;
    const std::vector<std::string>& paths() const { return paths_; }

private:
    std::vector<std::string> paths_;
    int current_ = 0;
};

}  // namespace engine
