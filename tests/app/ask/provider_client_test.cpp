#include <signal.h>

#include "tests/app/ask/ask.h"

namespace tappora {
namespace {

TEST_F(Ask, SaysWhatWentWrongInWords) {
    const struct {
        LoopbackServer::Reply reply;
        std::string said;
    } cases[] = {
        {{R"({"error":{"message":"bad key secret-claude"}})", 401}, "The provider did not accept the key."},
        {{R"({"error":{"message":"x"}})", 429}, "Too many requests for now"},
        {{R"({"error":{"message":"no model of secret-claude"}})", 404}, "ask: no model of (your key)\n"},
        {{R"({"error":{"message":"no\nmodel\u009b"}})", 404}, "ask: no model\n"},
        {{"<html>", 418}, "ask: HTTP status 418\n"},
        {{R"({"error":"no such path"})", 200}, "ask: no such path\n"},
        {{"<html>", 200}, "ask: a reply of unknown shape: "},
        {{R"({"content":7})", 200}, "ask: a reply of unknown shape: content: not an array: 7\n"},
        {{claude(R"([{"type":"text","text":"Wel"}])", "max_tokens").dump()},
         "the answer was cut off at its length limit"},
        {{claude("[]").dump()}, "ask: no answer came"},
        {{claude("[]", "refusal").dump()}, "ask: the model declined to answer\n"},
        {{"", 200, "", milliseconds(0), true}, "ask: 127.0.0.1: "},
    };
    for (const auto& [reply, said] : cases) {
        EXPECT_EQ(askClaude({reply}), 1) << said;
        EXPECT_THAT(program->errors(), HasSubstr(said));
        EXPECT_THAT(server->requests(), SizeIs(1));
    }
}

TEST_F(Ask, TriesOnceMoreWhenTheServerIsBusy) {
    const LoopbackServer::Reply busy = {"{}", 529, "Retry-After-Ms: 10\r\n"};
    const LoopbackServer::Reply fine = {claude(R"([{"type":"text","text":"Yes."}])").dump()};
    EXPECT_EQ(askClaude({busy, fine}), 0);
    EXPECT_EQ(sent(0), sent(1));
    EXPECT_EQ(askClaude({busy, busy, fine}), 1);
    EXPECT_THAT(program->errors(), HasSubstr("The provider is busy or has a fault."));
}

TEST_F(Ask, GivesUpOnAServerThatDoesNotAnswer) {
    EXPECT_EQ(askClaude({{"{}", 200, "", milliseconds(20000)}}, {"--timeout", "0.2"}), 1);
    EXPECT_THAT(program->errors(),
                HasSubstr("ask: 127.0.0.1: no reply within 0.2 seconds; --timeout gives it longer\n"));
    EXPECT_EQ(ask({"Hello?", "--provider", "claude", "--url", "http://a:secret-1@192.0.2.1/v1?secret-2"}), 1);
    EXPECT_THAT(program->errors(),
                HasSubstr("http://…@192.0.2.1/v1/messages?…: use https for other machines"));
}

TEST_F(Ask, EndsAtCtrlCWhileItWaits) {
    server.emplace(std::vector<LoopbackServer::Reply>{{"{}", 200, "", milliseconds(20000)}});
    begin({"Hello?", "--provider", "claude", "--url", server->url()});
    while (server->requests().empty()) std::this_thread::sleep_for(milliseconds(10));
    ::kill(program->id(), SIGINT);
    EXPECT_EQ(program->wait(), 1);
    EXPECT_THAT(program->errors(), HasSubstr("tappora: ask: stopped\n"));
}

}  // namespace
}  // namespace tappora
