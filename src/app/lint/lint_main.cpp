// velmor-lint: checks knowledge folders; one line per finding.
#include <cstdio>
#include <string>
#include <vector>

#include "app/common/version_text.h"
#include "app/lint/knowledge_lint.h"
#include "knowledge/line_file.h"
#include "text/failure.h"

#ifndef VELMOR_VERSION
#define VELMOR_VERSION "0.0.0"
#endif

namespace {

const char* kUsage =
    "usage: velmor-lint DIR...\n"
    "\n"
    "Checks the knowledge files dict.ai, generate.ai and imiona.ai in each DIR and\n"
    "prints one line per finding: FILE:LINE: message. Exit status 0 when clean,\n"
    "1 with findings, 2 on a usage error or a file that cannot be read.\n";

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::fputs(velmor::VersionText("velmor-lint").c_str(), stdout);
            return 0;
        }
        if (arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "velmor-lint: unknown option '%s'\n%s", arg.c_str(), kUsage);
            return 2;
        }
        folders.push_back(arg);
    }
    if (folders.empty()) {
        std::fprintf(stderr, "velmor-lint: no folder given\n%s", kUsage);
        return 2;
    }
    using velmor::lint::Finding;
    std::size_t findings = 0;
    for (const std::string& folder : folders) {
        std::vector<Finding> all;
        try {
            auto add = [&](std::vector<Finding> more) { all.insert(all.end(), more.begin(), more.end()); };
            add(velmor::lint::CheckDictionary(velmor::ReadLineFile(folder + "/dict.ai")));
            add(velmor::lint::CheckGenerator(velmor::ReadLineFile(folder + "/generate.ai")));
            add(velmor::lint::CheckNames(velmor::ReadLineFile(folder + "/imiona.ai")));
        } catch (const velmor::Failure& e) {
            std::fprintf(stderr, "velmor-lint: %s\n", e.what());
            return 2;
        }
        for (const Finding& f : all) {
            std::printf("%s/%s:%zu: %s\n", folder.c_str(), f.file.c_str(), f.line, f.message.c_str());
        }
        findings += all.size();
    }
    return findings == 0 ? 0 : 1;
}
