// Embedding of Debian's Ruby: start-up with the interpreter's usual load path
// and encodings, protected evaluation at top level, and a blocking wait that
// lets Ruby's own threads run meanwhile.
#include "ruby_host.h"

#include <ruby.h>
#include <ruby/thread.h>

#include <clocale>
#include <csignal>

namespace {

VALUE EvaluateAtTopLevel(VALUE data)
{
    const VALUE binding = rb_const_get(rb_cObject, rb_intern("TOPLEVEL_BINDING"));
    return rb_funcall(binding, rb_intern("eval"), 3, data, rb_str_new_cstr("(eval)"), INT2FIX(1));
}

VALUE InspectText(VALUE value)
{
    return rb_inspect(value);
}

VALUE ErrorText(VALUE error)
{
    VALUE text = rb_str_plus(rb_str_new_cstr("Error: "), rb_inspect(error));
    const VALUE backtrace = rb_funcall(error, rb_intern("backtrace"), 0);
    if (RB_TYPE_P(backtrace, T_ARRAY)) {
        const long count = RARRAY_LEN(backtrace) < 10 ? RARRAY_LEN(backtrace) : 10;
        for (long i = 0; i < count; ++i) {
            rb_str_cat_cstr(text, "\n");
            rb_str_append(text, rb_obj_as_string(rb_ary_entry(backtrace, i)));
        }
    }
    return text;
}

// Text of a Ruby value computed under protection: inspecting may raise too.
std::string ProtectedText(VALUE (*make)(VALUE), VALUE value)
{
    int state = 0;
    const VALUE text = rb_protect(make, value, &state);
    if (state || !RB_TYPE_P(text, T_STRING)) {
        rb_set_errinfo(Qnil);
        return "Error: (the value cannot be shown)";
    }
    return std::string(RSTRING_PTR(text), RSTRING_LEN(text));
}

struct Waiter
{
    void (*wait)(void*);
    void* data;
};

void* RunWait(void* waiter)
{
    auto* w = static_cast<Waiter*>(waiter);
    w->wait(w->data);
    return nullptr;
}

} // namespace

void RubyHost::Start(int argc, char** argv)
{
    // Ruby takes its encodings from the C locale, which a program starts in
    // as "C" (US-ASCII) until it asks for the user's, as `ruby` itself does.
    std::setlocale(LC_CTYPE, "");
    ruby_sysinit(&argc, &argv);
    ruby_init();
    // The interpreter's ordinary set-up (load path, encodings from the
    // locale) as for `ruby -e ''`; the empty script is never run.
    static char name[] = "SketchUp.exe";
    static char noGems[] = "--disable-gems";
    static char script[] = "-e";
    static char empty[] = "";
    char* options[] = {name, noGems, script, empty};
    ruby_options(4, options);
    ruby_script(name);
    // Output on the pipe to Tarnwick goes out as it is written.
    int state = 0;
    rb_eval_string_protect("STDOUT.sync = true", &state);
    // Tarnwick writes UTF-8 on standard input and into the console, whatever
    // the user's locale: file names and text beyond ASCII must read as such.
    rb_eval_string_protect("Encoding.default_external = Encoding::UTF_8", &state);
    // Ruby turns these signals into exceptions, which a waiting debugger
    // would only see later: the host must end at once.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

RubyResult RubyHost::Evaluate(const std::string& source)
{
    RubyResult result;
    int state = 0;
    VALUE code = rb_utf8_str_new(source.data(), static_cast<long>(source.size()));
    const VALUE value = rb_protect(EvaluateAtTopLevel, code, &state);
    if (state) {
        const VALUE error = rb_errinfo();
        rb_set_errinfo(Qnil);
        result.shown = NIL_P(error) ? std::string("Error: evaluation ended abruptly")
                                    : ProtectedText(ErrorText, error);
        RB_GC_GUARD(code);
        return result;
    }
    RB_GC_GUARD(code);
    result.ok = true;
    result.shown = ProtectedText(InspectText, value);
    return result;
}

void RubyHost::WaitOutsideRuby(void (*wait)(void*), void (*wake)(void*), void* data)
{
    Waiter waiter{wait, data};
    rb_thread_call_without_gvl(RunWait, &waiter, wake, data);
}
