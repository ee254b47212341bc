// A scripted recogniser and a silent audio input for the companion's tests: the test says a
// phrase, and it is heard when the grammar the bar gave last holds it.
#pragma once

#include "voice/Recognition.h"

#include <QSet>
#include <QStringList>

class FakeRecogniser : public voice::Recogniser {
public:
    bool knows(const QString& word) const override { return !unknownWords.contains(word); }
    bool setGrammar(const QString& jsgf, QString* error) override {
        if (refuse) {
            if (error) *error = "The recogniser refused the grammar.";
            return false;
        }
        grammar = jsgf;
        ++grammars;
        return true;
    }
    void feed(const int16_t*, size_t) override {}
    // The alternatives of the grammar in use.
    QStringList phrases() const {
        const qsizetype eq = grammar.indexOf('=');
        if (eq < 0) return {};
        QStringList out;
        for (QString p : grammar.mid(eq + 1).split('|')) out << p.remove(';').trimmed();
        return out;
    }
    // Says the words: true when the grammar holds them and they were heard.
    bool say(const QString& words) {
        if (!phrases().contains(words)) return false;
        if (onHeard) onHeard(words);
        return true;
    }

    QSet<QString> unknownWords;
    bool refuse = false;
    QString grammar;
    int grammars = 0;
};

class SilentAudio : public voice::AudioInput {
public:
    bool start(QString* error) override {
        if (fail && error) *error = "No microphone was found that records 16 kHz mono.";
        return !fail;
    }
    void stop() override {}
    bool fail = false;
};
