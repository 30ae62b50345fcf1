# Tarnwick's line debugger. Loaded into the host through its Ruby Console, it
# stops at the first line of the next file loaded with `load`, at breakpoints
# and after `debugger()` calls, and takes its commands from standard input.
# Every message to Tarnwick goes out in one write of less than 4 KB, because
# Tarnwick reads the pipe in 4095-byte pieces and cuts lines where a read ends.

require "stringio"

unless defined?(TarnwickDebugger)
  module TarnwickDebugger
    MARK = "\x1A"
    # Ended by a line feed, so that output of the script that follows a
    # prompt is never read as part of the prompt's line.
    PROMPT = "(rdb:1) \n"
    WRITE_LIMIT = 4000
    OWN_FILE = __FILE__
    OWN_REAL_FILE = File.realpath(__FILE__)
    ORIGINAL_LOAD = Kernel.instance_method(:load)

    @breakpoints = {} # number => [expanded path, line]
    @next_number = 1
    @mode = :cont # :cont, :first_line, :step, :next or :finish
    @stop_depth = 0
    @auto_eval = false
    @armed = false
    @paths = {} # traced path => its expanded form, or false when not traced

    class << self
      # A fresh load of this script arms the debugger for the next `load`.
      def announce
        STDOUT.sync = true
        @armed = true
        emit("#{MARK}Debugger initialized\n")
      end

      def around_load(file)
        return yield if own_file?(file.to_s)

        run = @armed
        if run
          @armed = false
          @mode = :first_line
          update_tracing
        end
        begin
          yield
        rescue SignalException
          raise
        rescue Exception => e
          report(e) if run
          raise
        ensure
          end_run if run
        end
      end

      # Stops at the next line of the caller's frame (or a shallower one).
      def stop_after_call(depth)
        @mode = :next
        @stop_depth = depth
        update_tracing
      end

      # The debugger's own frames are not counted, so the depth of a frame is
      # the same seen from the line hook and from `debugger()`.
      def frame_depth(locations)
        locations.count { |location| location.path != OWN_FILE }
      end

      private

      # Lines longer than the limit lose their middle, so that a marker line
      # keeps both its head and its tail; the rest goes out in line-bounded
      # writes below the limit.
      def chunks(text)
        lines = text.b.lines.map { |line| shorten(line) }
        lines.each_with_object([]) do |line, out|
          if out.empty? || out.last.bytesize + line.bytesize > WRITE_LIMIT
            out << line.dup
          else
            out.last << line
          end
        end
      end

      # The reply to a command line, or nil when the command resumes execution.
      def command(line, frame)
        text = line.chomp
        word = text.strip
        case word
        when "cont" then resume(:cont)
        when "step" then resume(:step)
        when "next" then resume(:next, frame)
        when "finish" then resume(:finish, frame)
        when /\Abreak\s+(.+)\z/ then set_breakpoint(Regexp.last_match(1))
        when /\Adelete\s+(\d+)\z/ then delete_breakpoint(Regexp.last_match(1).to_i)
        when "Delete" then delete_all_breakpoints
        when "Set AutoEval on" then auto_eval_on
        else
          return evaluate(text, frame[:binding]) if @auto_eval

          "Unknown command: #{text}\n"
        end
      end

      def delete_all_breakpoints
        @breakpoints.clear
        ""
      end

      def auto_eval_on
        @auto_eval = true
        "autoeval is on.\n"
      end

      def own_file?(path)
        File.realpath(path) == OWN_REAL_FILE
      rescue SystemCallError
        false
      end

      def emit(text)
        STDOUT.flush
        chunks(text).each { |chunk| STDOUT.syswrite(chunk) }
      end

      def shorten(line)
        return line if line.bytesize < WRITE_LIMIT

        # Cuts may split a character: the pieces drop what they hold of it.
        head = line.byteslice(0, WRITE_LIMIT - 32).force_encoding(Encoding::UTF_8).scrub("")
        tail = line.byteslice(-16, 16).force_encoding(Encoding::UTF_8).scrub("")
        "#{head}...#{tail}".b
      end

      def traced_path(path)
        @paths.fetch(path) do
          @paths[path] = File.file?(path) && !own_file?(path) && File.expand_path(path)
        end
      end

      def update_tracing
        wanted = @mode != :cont || !@breakpoints.empty?
        if wanted && !tracer.enabled?
          tracer.enable
        elsif !wanted && tracer.enabled?
          tracer.disable
        end
      end

      def tracer
        @tracer ||= TracePoint.new(:line) { |tp| on_line(tp) }
      end

      def on_line(tp)
        path = traced_path(tp.path)
        return unless path

        line = tp.lineno
        stop = @breakpoints.value?([path, line]) || stop_by_mode?
        stop(tp, path, line) if stop
      end

      def stop_by_mode?
        case @mode
        when :first_line, :step then true
        when :next then frame_depth(caller_locations) <= @stop_depth
        when :finish then frame_depth(caller_locations) < @stop_depth
        else false
        end
      end

      def stop(tp, path, line)
        hold_first_stop if @mode == :first_line
        frame = { binding: tp.binding, depth: frame_depth(caller_locations) }
        @mode = :cont
        emit("#{MARK}#{MARK}#{path}:#{line}\n#{PROMPT}")
        loop do
          input = STDIN.gets
          if input.nil?
            # Nobody is left to give commands: let the script run free.
            @breakpoints.clear
            break
          end
          next if input.chomp.empty? || input.start_with?("__")

          reply = command(input, frame)
          break if reply.nil?

          emit(reply + PROMPT)
        end
        update_tracing
      end

      # A test switch of the stand-in host (TW_STANDIN_HOLD_FIRST_STOP): the
      # first stop of a run waits until the named file exists.
      def hold_first_stop
        release = ENV["TW_STANDIN_HOLD_FIRST_STOP"]
        return if release.nil? || release.empty?

        sleep(0.01) until File.exist?(release)
      end

      def resume(mode, frame = nil)
        @mode = mode
        @stop_depth = frame[:depth] if frame
        nil
      end

      # A backslash escapes the blank or backslash after it; other text of
      # the file name is taken as it stands.
      def set_breakpoint(spec)
        file, separator, line = spec.strip.gsub(/\\([\\ ])/, '\\1').rpartition(":")
        unless !separator.empty? && !file.empty? && line.match?(/\A\d+\z/) && line.to_i.positive?
          return "Invalid breakpoint location: #{spec}\n"
        end

        place = [File.expand_path(file), line.to_i]
        number = @breakpoints.key(place)
        unless number
          number = @next_number
          @next_number += 1
          @breakpoints[number] = place
        end
        "Breakpoint #{number} file #{place[0]}, line #{place[1]}\n"
      end

      def delete_breakpoint(number)
        return "No breakpoint number #{number}\n" unless @breakpoints.delete(number)

        ""
      end

      def evaluate(text, binding)
        output = StringIO.new(String.new)
        saved = $stdout
        $stdout = output
        begin
          value = binding.eval(text, "(rdb)", 1)
          output.string.b + value.inspect.to_s.b + "\n"
        rescue SignalException
          raise
        rescue Exception => e
          output.string.b + exception_line(e)
        ensure
          $stdout = saved
        end
      end

      def exception_line(error)
        "#{error.class} Exception: #{error.message.to_s.gsub(/[\r\n]+/, ' ')}\n".b
      end

      def report(error)
        trace = (error.backtrace || []).reject { |entry| entry.start_with?(OWN_FILE) }
        emit(exception_line(error) + trace.first(20).map { |entry| "\tfrom #{entry}\n" }.join)
      end

      def end_run
        @mode = :cont
        update_tracing
        emit("#{MARK}Debugger idle\n")
      end
    end
  end

  module Kernel
    private

    def load(file, *rest)
      TarnwickDebugger.around_load(file) do
        TarnwickDebugger::ORIGINAL_LOAD.bind_call(self, file, *rest)
      end
    end

    def debugger(*)
      TarnwickDebugger.stop_after_call(TarnwickDebugger.frame_depth(caller_locations))
    end
  end
end

TarnwickDebugger.announce
