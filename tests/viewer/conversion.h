#pragma once
// A bulletin put through the decoder into one of the file outputs, the bytes
// it wrote collected in memory: for the outputs' tests and their fuzz target.

#include <string>
#include <string_view>
#include <utility>

#include "viewer/byte_output.h"
#include "viewer/display_codes.h"

template <typename Output, typename... Options>
std::string convertedBy(std::string_view bulletin, Options... options) {
    std::string file;
    ByteOutput out([&](std::string_view block) -> std::int16_t {
        file.append(block);
        return 0;
    });
    Output output(out, std::move(options)...);
    DisplayCodeDecoder decoder(output);
    decoder.feed(bulletin);
    decoder.finish();
    return file;
}
