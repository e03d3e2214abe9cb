// What make-test-files's parts share: the folder each one writes into, with
// the committed files it may read, and one function per fuzz target's seeds.
#pragma once

#include <filesystem>
#include <string>

namespace test_files {

// One output folder and its committed counterpart. Files made by other
// programs (cjpeg, ImageMagick) are read from the committed folder, so that
// a run writes the same bytes wherever it writes them.
class Folder {
public:
    Folder(std::filesystem::path committed, std::filesystem::path out);

    // The committed file `name`; throws when it can't be read.
    std::string Read(const std::string& name) const;
    // Writes `bytes` as `name`, creating the folder; throws when it can't.
    void Put(const std::string& name, const std::string& bytes) const;
    // The committed file copied as it is.
    void Copy(const std::string& name) const { Put(name, Read(name)); }

private:
    std::filesystem::path committed_, out_;
};

void WriteConvertSeeds(const Folder& folder);
void WriteJpegPreviewSeeds(const Folder& folder);
void WriteBmpSeeds(const Folder& folder);
void WriteIconSeeds(const Folder& folder);
void WriteListeSeeds(const Folder& folder);
void WriteScanNamesSeeds(const Folder& folder);

}  // namespace test_files
