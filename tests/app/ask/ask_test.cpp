#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/common/system/environment.h"
#include "core/assistant/assistant_budget.h"
#include "core/assistant/chat_file.h"
#include "core/foundation/folder_listing.h"
#include "tests/app/ask/loopback_server.h"
#include "tests/app/ask/own_network.h"
#include "tests/app/ask/running_program.h"
#include "tests/support/pseudo_terminal.h"

namespace tappora {
namespace {

using nlohmann::json;
using std::chrono::milliseconds;
using testing::HasSubstr;
using testing::Not;
using testing::SizeIs;

json claude(const char* content, std::string_view stop = "end_turn", int input = 10) {
    return {{"content", json::parse(content)},
            {"stop_reason", stop},
            {"usage", {{"input_tokens", input}, {"output_tokens", 2}}}};
}
json chat(json message, std::string_view finish = "stop") {
    return {{"choices", {{{"message", std::move(message)}, {"finish_reason", finish}}}},
            {"usage", {{"prompt_tokens", 10}, {"completion_tokens", 2}}}};
}
const char* const listDays = R"([{"type":"thinking","thinking":"","signature":"s"},
    {"type":"tool_use","id":"t1","name":"read_file","input":{"path":"days/2026-09-20.md"}},
    {"type":"tool_use","id":"t2","name":"list_files","input":{"folder":"weeks\n\u009b"}}])";

/// A question put by the program itself, to a server of the test's own.
class Ask : public testing::Test {
  protected:
    Ask() {
        data.put("days/2026-09-20.md", "## Keys\n| 9 | 0 | 90 |\n");
        data.put(".keys/config.json", R"({"format":"markdown"})");
        environment = {{"HOME", data.path().string()},
                       {"XDG_CONFIG_HOME", (home / "config").string()},
                       {"XDG_RUNTIME_DIR", home.path().string()},
                       {"TAPPORA_RESOURCES", RESOURCES},
                       {"TZ", "UTC"},
                       {"LC_ALL", "C.UTF-8"},
                       {"ANTHROPIC_API_KEY", "secret-claude"},
                       {"OPENAI_API_KEY", "secret-openai"},
                       {"http_proxy", "http://127.0.0.1:9/"}};
    }

    int ask(std::vector<std::string> arguments, std::string_view input = "") {
        begin(std::move(arguments), input);
        const int status = program->wait();
        EXPECT_THAT(program->output() + program->errors(), Not(HasSubstr("secret-")));
        return status;
    }
    void begin(std::vector<std::string> arguments, std::string_view input = "") {
        for (const char* more : {"--folder", data.path().c_str(), "--today", "2026-09-20"})
            arguments.push_back(more);
        program.emplace(std::string(PROGRAMS) + "/tappora-ask", arguments, environment, input);
    }
    int askClaude(std::vector<LoopbackServer::Reply> replies, std::vector<std::string> more = {}) {
        server.emplace(std::move(replies));
        for (const char* option : {"How was today?", "--provider", "claude", "--url", server->url().c_str()})
            more.push_back(option);
        return ask(std::move(more));
    }
    PseudoTerminal onTerminal(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {PROGRAMS "/tappora-ask", "--folder", data.path().string(),
                                             "--today", "2026-09-20"});
        environment["TERM"] = "xterm-256color";
        return PseudoTerminal(arguments, environment, 24, 80);
    }
    json sent(std::size_t index) { return json::parse(server->requests().at(index).body); }

    tapcore::TemporaryFolder data;
    tapcore::TemporaryFolder home;
    std::map<std::string, std::string> environment;
    std::optional<LoopbackServer> server;
    std::optional<RunningProgram> program;
};

TEST_F(Ask, RunsTheToolsThatClaudeAsksForAndPrintsItsAnswer) {
    const auto before = data.files();
    EXPECT_EQ(askClaude({{claude(listDays, "tool_use").dump()},
                         {claude(R"([{"type":"text","text":"**90** keys.\u001b[2J"}])").dump()}},
                        {"--tools"}),
              0);
    EXPECT_EQ(program->output(), "**90** keys.[2J\n");
    EXPECT_THAT(program->errors(), HasSubstr("read_file path=days/2026-09-20.md: 23 characters\n"));
    EXPECT_THAT(program->errors(), HasSubstr("list_files folder=weeks : 63 characters, an error\n"));
    EXPECT_THAT(program->errors(), HasSubstr("20 tokens read, 4 written; of 150,000 and 12,000\n"));
    ASSERT_THAT(server->requests(), SizeIs(2));
    EXPECT_THAT(server->requests()[0].head, HasSubstr("POST /v1/messages HTTP/1.1\r\n"));
    EXPECT_THAT(server->requests()[0].head, HasSubstr("x-api-key: secret-claude\r\n"));
    EXPECT_THAT(server->requests()[0].head, HasSubstr("anthropic-beta: server-side-fallback-2026-07-01\r\n"));
    EXPECT_THAT(sent(0)["system"][0]["text"].get<std::string>(), HasSubstr("Today is 2026-09-20"));
    EXPECT_EQ(sent(1)["messages"][1]["content"], json::parse(listDays));
    EXPECT_EQ(sent(1)["messages"][2]["content"][0], (json{{"type", "tool_result"},
                                                          {"tool_use_id", "t1"},
                                                          {"content", "## Keys\n| 9 | 0 | 90 |\n"},
                                                          {"is_error", false}}));
    EXPECT_EQ(data.files(), before);
}

TEST_F(Ask, SpeaksWithOpenAIAndAdaptsToItsModels) {
    const json call = {
        {"content", nullptr},
        {"tool_calls",
         {{{"id", "c"}, {"function", {{"name", "search"}, {"arguments", "{\"query\":\"keys\"}"}}}}}}};
    server.emplace(std::vector<LoopbackServer::Reply>{
        {R"({"data":[{"id":"gpt-5","created":1},{"id":"gpt-6","created":2},{"id":"whisper"}]})"},
        {R"({"error":{"message":"no tools","param":"reasoning_effort"}})", 400},
        {chat(call, "tool_calls").dump()},
        {chat({{"content", "Done."}}).dump()}});
    EXPECT_EQ(ask({"Keys?", "--provider", "openai", "--url", server->url()}), 0) << program->errors();
    EXPECT_EQ(program->output(), "Done.\n");
    EXPECT_THAT(server->requests()[1].head, HasSubstr("POST /v1/chat/completions"));
    EXPECT_THAT(server->requests()[1].head, HasSubstr("authorization: Bearer secret-openai\r\n"));
    EXPECT_EQ(sent(1)["model"], "gpt-6");
    EXPECT_EQ(sent(2)["reasoning_effort"], "none");
    EXPECT_EQ(sent(3)["messages"].back(),
              (json{{"role", "tool"}, {"tool_call_id", "c"}, {"content", "days/2026-09-20.md:1: ## Keys"}}));
}

TEST_F(Ask, AsksALocalServerWithoutAKeyAndEndsWithItsLastStep) {
    const json call = {{"tool_calls", {{{"function", {{"name", "summary"}}}}}}};
    std::vector<LoopbackServer::Reply> replies(9, {chat(call).dump()});
    replies[0] = {R"({"object":"list","data":[{"id":"qwen"}]})"};
    server.emplace(replies);
    EXPECT_EQ(ask({"Keys?", "--provider", "local", "--url", server->url() + "/"}), 1);
    EXPECT_THAT(program->errors(), HasSubstr("nothing is charged"));
    EXPECT_THAT(program->errors(), HasSubstr("tappora: ask: no answer came"));
    ASSERT_THAT(server->requests(), SizeIs(9));
    EXPECT_THAT(server->requests()[1].head, Not(HasSubstr("uthorization")));
    EXPECT_FALSE(sent(7).contains("tool_choice"));
    EXPECT_EQ(sent(8)["tool_choice"], "none");
    EXPECT_EQ(sent(8)["messages"].back()["content"], tapcore::AssistantBudget::finalWord);
}

TEST_F(Ask, FindsTheServersOfThisMachineAndTheirModels) {
    environment.erase("ANTHROPIC_API_KEY");
    environment.erase("OPENAI_API_KEY");
    enterOwnNetwork();
    const LoopbackServer::Reply listing = {R"({"data":[{"id":"qwen"},{"id":"lla\nma\u202e"}]})"};
    LoopbackServer other({{"<html>"}, {"<html>"}, {"<html>"}}, 11434);
    LoopbackServer empty({{R"({"data":null})"}, {R"({"data":null})"}, {R"({"data":null})"}}, 1234);
    LoopbackServer full({listing, listing, {chat({{"content", "Hi."}}).dump()}, listing, listing}, 8080);
    ASSERT_TRUE(other.hasPort() && empty.hasPort() && full.hasPort()) << "another program has a port";
    EXPECT_EQ(ask({"Hello?"}), 0);
    EXPECT_EQ(program->output(), "Hi.\n");
    EXPECT_THAT(program->errors(), HasSubstr("Asking qwen (http://localhost:8080/v1)\n"));
    EXPECT_EQ(ask({"--models", "--provider", "local"}), 0);
    EXPECT_EQ(program->output(), "qwen\nlla ma\n");
    EXPECT_EQ(program->errors(), "http://localhost:8080/v1\nhttp://localhost:1234/v1\n");
}

TEST_F(Ask, HasTheLastWordOnceTheBudgetIsSpent) {
    EXPECT_EQ(askClaude({{claude(listDays, "tool_use", 150000).dump()},
                         {claude(R"([{"type":"text","text":"So far."}])").dump()}}),
              0);
    ASSERT_THAT(server->requests(), SizeIs(2));
    EXPECT_EQ(sent(1)["messages"][2]["content"].size(), 3u);
    EXPECT_EQ(sent(1)["messages"][2]["content"][2]["text"], tapcore::AssistantBudget::finalWord);
    EXPECT_EQ(sent(1)["tool_choice"], json({{"type", "none"}}));
}

TEST_F(Ask, JoinsWhatIsSaidBetweenPausesAndShowsItHoweverItEnds) {
    const LoopbackServer::Reply pause = {
        claude(R"([{"type":"text","text":"So far."}])", "pause_turn").dump()};
    EXPECT_EQ(askClaude({pause, {claude(R"([{"type":"text","text":"Done."}])").dump()}}), 0);
    EXPECT_EQ(program->output(), "So far.\n\nDone.\n");
    EXPECT_EQ(askClaude(std::vector(8, pause)), 1);
    EXPECT_TRUE(program->output().starts_with("So far.\n\nSo far.\n\n")) << program->output();
    EXPECT_THAT(program->errors(), HasSubstr("ask: the model paused too often to finish its answer\n"));
}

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
        {{R"({"content":7})", 200}, "ask: a reply of unknown shape: content: not an array\n"},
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

TEST_F(Ask, EndsAtCtrlCBetweenTwoCalls) {
    json calls = json::array();
    for (int i = 0; i < 5000; ++i)
        calls.push_back({{"type", "tool_use"}, {"id", std::to_string(i)}, {"name", "summary"}});
    server.emplace(std::vector<LoopbackServer::Reply>{{claude(calls.dump().c_str(), "tool_use").dump()}});
    PseudoTerminal terminal =
        onTerminal({"Hello?", "--provider", "claude", "--url", server->url(), "--tools"});
    ASSERT_TRUE(terminal.shows("summary: ")) << terminal.seen();
    terminal.type("\x03");  // while it waits for its terminal to take what it printed
    EXPECT_TRUE(terminal.shows("tappora: ask: stopped\r\n")) << terminal.seen();
    EXPECT_EQ(terminal.wait(), 1);
    EXPECT_LT(std::ranges::count(terminal.seen(), '\n'), 5000);
}

TEST_F(Ask, ShowsExactlyWhatWouldLeaveTheMachine) {
    server.emplace(std::vector<LoopbackServer::Reply>{{claude(R"([{"type":"text","text":"Yes."}])").dump()}});
    const std::vector<std::string> arguments = {"How?", "--provider", "claude", "--url", server->url()};
    std::vector<std::string> showing = arguments;
    showing.push_back("--show");
    EXPECT_EQ(ask(showing), 0);
    EXPECT_THAT(server->requests(), SizeIs(0));
    const std::string shown = program->output();
    EXPECT_THAT(shown, HasSubstr("POST " + server->url() + "/messages\n"));
    EXPECT_THAT(shown, HasSubstr("\nx-api-key: (your key)\n"));
    EXPECT_EQ(ask(arguments), 0);
    EXPECT_EQ(shown.substr(shown.find("\n\n") + 2), server->requests()[0].body + "\n");
    PseudoTerminal terminal = onTerminal({"a\u009bb", "--show", "--provider", "claude"});
    EXPECT_TRUE(terminal.shows("{\"content\":\"ab\",\"role\":\"user\"}")) << terminal.seen();
}

TEST_F(Ask, HoldsAConversationThatIsKept) {
    server.emplace(std::vector<LoopbackServer::Reply>{
        {claude(listDays, "tool_use").dump()},
        {claude(R"([{"type":"text","text":"## You\n\nFine.\nPractise: e, t"}])").dump()},
        {"{}", 401},
        {claude(R"([{"type":"text","text":"Again."}])").dump()},
    });
    EXPECT_EQ(ask({"--provider", "claude", "--url", server->url()},
                  "4\n\nlost?\n/exit\nAnd now?\n/quit \nnot read\n"),
              0)
        << program->errors();
    EXPECT_THAT(program->output(), HasSubstr("  1  How is today?\n"));
    EXPECT_THAT(program->errors(), HasSubstr("tappora: /exit: no such command; there are /new and /quit\n"));
    EXPECT_THAT(program->errors(), HasSubstr("To practise: tappora practice --letters \"e, t\"\n"));
    EXPECT_THAT(program->errors(), HasSubstr("The provider did not accept the key."));
    EXPECT_EQ(sent(3)["messages"], json::parse(R"([{"role":"user","content":"How was my week?"},
        {"role":"assistant","content":"## You\n\nFine.\nPractise: e, t"},{"role":"user","content":"And now?"}])"));
    const tapcore::ChatFile chat(data.text("assistant/chat.md"));
    ASSERT_THAT(chat.turns, SizeIs(4));
    EXPECT_EQ(chat.turns[1].text, "## You\n\nFine.\nPractise: e, t");
    EXPECT_EQ(chat.turns[1].read, std::vector<std::string>{"days/2026-09-20.md"});

    EXPECT_EQ(askClaude({{claude(R"([{"type":"text","text":"Yes."}])").dump()}}, {"--continue"}), 0);
    EXPECT_THAT(sent(0)["messages"], SizeIs(5));
    EXPECT_EQ(askClaude({{claude(R"([{"type":"text","text":"New."}])").dump()}}, {"--new"}), 0);
    EXPECT_THAT(sent(0)["messages"], SizeIs(1));
    EXPECT_THAT(tapcore::ChatFile(data.text("assistant/chat.md")).turns, SizeIs(2));
    EXPECT_THAT(tapcore::namesIn(data / "assistant/history"), SizeIs(1));
}

TEST_F(Ask, OffersALessonToAPersonAtATerminal) {
    const LoopbackServer::Reply reply = {
        claude(R"([{"type":"text","text":"**Fine**.\u009b2J\n\nPractise: e, t"}])").dump()};
    server.emplace(std::vector<LoopbackServer::Reply>{reply, reply});
    PseudoTerminal terminal = onTerminal({"--provider", "claude", "--url", server->url()});
    ASSERT_TRUE(terminal.shows("\n> ")) << terminal.seen();
    terminal.type("How?\n");
    EXPECT_TRUE(terminal.shows("\n\033[1mFine\033[0m.2J\r\n\r\nPractise: e, t\r\n")) << terminal.seen();
    ASSERT_TRUE(terminal.shows("Practise e, t now? [y/N] ")) << terminal.seen();
    terminal.type("y\n");
    ASSERT_TRUE(terminal.shows("Esc leaves")) << terminal.seen();
    terminal.type("\033");
    ASSERT_TRUE(terminal.shows("> ")) << terminal.seen();
    terminal.type("How?\n");
    ASSERT_TRUE(terminal.shows("Practise e, t now? [y/N] ")) << terminal.seen();
    terminal.type("n\n");
    ASSERT_TRUE(terminal.shows("\n> ")) << "no lesson: " << terminal.seen();
    terminal.type("/quit\n");
    EXPECT_EQ(terminal.wait(), 0);
    EXPECT_TRUE(terminal.isOrdinary());
}

TEST_F(Ask, SpeaksTheUsersLanguage) {
    environment["LC_ALL"] = "ru_RU.UTF-8";
    environment["LANGUAGE"] = "nl:de_AT";
    server.emplace(std::vector<LoopbackServer::Reply>{{"{}", 401}});
    ask({"--provider", "claude", "--url", server->url()}, "4\n");
    EXPECT_THAT(program->output(), HasSubstr("  4  Wie war meine Woche?\n"));
    EXPECT_THAT(program->errors(), HasSubstr("Der Anbieter hat den Schlüssel abgelehnt."));
    EXPECT_EQ(sent(0)["messages"][0]["content"], "Wie war meine Woche?");
    EXPECT_THAT(sent(0)["system"][0]["text"].get<std::string>(), HasSubstr("Always answer in German, even"));
    home.put("config/tappora/settings.json", R"({"language": "xx"})");
    ask({"Hello?", "--show", "--provider", "claude"});
    EXPECT_THAT(program->errors(),
                HasSubstr("language: no such language: xx; use system, de, en, es, fr, ru or uk; the default"));
}

TEST_F(Ask, TakesKeysFromFilesThatAreTheUsersAlone) {
    environment.erase("ANTHROPIC_API_KEY");
    environment.erase("OPENAI_API_KEY");
    EXPECT_EQ(askClaude({}), 1);
    EXPECT_THAT(program->errors(), HasSubstr("claude: no key; set ANTHROPIC_API_KEY"));
    home.put("config/tappora/claude.key", "secret-file\n");
    EXPECT_EQ(askClaude({{claude(R"([{"type":"text","text":"Yes."}])").dump()}}), 0);
    EXPECT_THAT(server->requests()[0].head, HasSubstr("x-api-key: secret-file\r\n"));
    ::chmod((home / "config/tappora/claude.key").c_str(), 0644);
    EXPECT_EQ(askClaude({}), 1);
    EXPECT_THAT(program->errors(), HasSubstr("others can read this key"));
    home.put("config/tappora/claude.key", "two\nlines");
    EXPECT_EQ(askClaude({}), 1);
    EXPECT_THAT(program->errors(), HasSubstr("holds no key"));
}

}  // namespace
}  // namespace tappora
