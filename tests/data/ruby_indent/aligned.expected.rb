module Layout
  def self.build(options)
    result = if options[:fast]
               quick(options)
             else
               # the careful way
               careful(options)
             end
    kind = case result
           # small results first
           when Array then :list
           else :other
           end
    parser.on("--width=N", Integer,
              "Set the width") do |value|
      options[:width] = value
    end
    add_option "--force",
               "Overwrite files" do |value, opts|
      opts[:force] = value
    end
    raise ArgumentError, "bad options" unless
      options.key?(:width)
    total = items
      .select { |i| i.valid? }
      .map(&:size)
      .sum
    valid = total > 0 &&
            total < 100
    list = [1,
            2,
           ]
    Struct.new(:a, :b,
               keyword_init: true)
    case kind
    when :list
      # a list
      list.each do |x|
        x
      end
    # anything else
    else
      nil
    end
  end
end
