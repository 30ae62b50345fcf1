# Tarnwick's configuration probe: writes SketchUpConf.txt beside this script
# with the host's Ruby version, the host's folder and Ruby's library folder.
# The answer is written under a temporary name and renamed, so that Tarnwick,
# which polls for the file, never reads half of it.

require "rbconfig"

lambda do
  folder = File.dirname(File.expand_path(__FILE__))
  host_folder =
    begin
      File.dirname(File.readlink("/proc/self/exe"))
    rescue SystemCallError
      Dir.pwd
    end
  answer = File.join(folder, "SketchUpConf.txt")
  partial = "#{answer}.#{Process.pid}.part"
  File.write(partial, "RUBY_VERSION=#{RUBY_VERSION}\n" \
                      "SketchUpDir=#{host_folder}\n" \
                      "RubyDir=#{RbConfig::CONFIG['rubylibdir']}\n")
  File.rename(partial, answer)
end.call
