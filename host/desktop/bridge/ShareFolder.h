#pragma once
// The desktop's share sheet: a share is written as files into the shares folder (the text
// and link as share-<n>.txt, the picture copied beside it) for the player to post by hand.
#include <string>

struct ShareInfo {
    std::string title;
    std::string text;
    std::string url;
    std::string imagePath;  // absolute, or relative to the resource folder
};

class ShareFolder {
public:
    ShareFolder(std::string folder, std::string resourceDir)
        : folder_(std::move(folder)), resourceDir_(std::move(resourceDir)) {}

    // Writes one share; returns the text file's path, or "" (logged) when it cannot be written.
    // A missing picture is logged and the text is still written.
    std::string write(const ShareInfo& info);

    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
    std::string resourceDir_;
};
