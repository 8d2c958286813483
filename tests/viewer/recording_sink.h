#pragma once
// A screen sink that writes down what the decoder told it, compactly: a
// colour change as "[BF]" (attribute in hex), a row end as "|", a clearing as
// "{CLS BF}", the end as "$"; characters as they are.

#include <cstdio>
#include <string>

#include "viewer/screen_sink.h"

class RecordingSink : public ScreenSink {
  public:
    void cleared(std::uint8_t attribute) override { trace += "{CLS " + hex(attribute) + "}"; }
    void characters(std::string_view run, std::uint8_t attribute) override {
        if (attribute != attribute_) trace += "[" + hex(attribute) + "]";
        attribute_ = attribute;
        trace += run;
        longestRun = std::max(longestRun, run.size());
    }
    void rowEnded() override { trace += "|"; }
    void finished() override { trace += "$"; }

    std::string trace;
    std::size_t longestRun = 0;

  private:
    static std::string hex(std::uint8_t attribute) {
        char text[4];
        std::snprintf(text, sizeof text, "%02X", attribute);
        return text;
    }
    int attribute_ = -1;  // so that the first run shows its colour
};
